#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// What an observer is told: the key path it observes (as it registered it) and whether this is
// the notice before the change (only with ObservingOptions::prior) or after it.
struct Change {
    std::string_view keyPath;
    bool isPrior = false;
};

using ObservationHandler = std::function<void(const Change&)>;

struct ObservingOptions {
    bool initial = false;  // one notice at once, during observe()
    bool prior = false;    // a notice before each change as well as after it
};

// The token of one observation. Destroying it (or invalidate()) ends the observation; it is safe
// whichever of the observer and the observed object goes first.
class Observation {
public:
    Observation() = default;
    Observation(Observation&&) noexcept;
    Observation& operator=(Observation&&) noexcept;
    ~Observation();
    void invalidate();
    bool isValid() const;

    struct Registration;
    explicit Observation(std::shared_ptr<Registration> registration);

private:
    std::shared_ptr<Registration> registration_;
};

// The key-value observing of the original, explicit: an object announces changes of its keys,
// observers register for key paths and are told synchronously on the changing thread.
//
// A key path is a key of this object or a dotted path through child objects
// ("stateMachine.currentState"): the first key names a child through observableForKey(), and the
// observation follows the child when the key's value is replaced. A child may take the rest of a
// path as one key (the defaults controller's "values." keys may contain dots).
class Observable {
public:
    Observable();
    virtual ~Observable();
    Observable(const Observable&) = delete;
    Observable& operator=(const Observable&) = delete;

    [[nodiscard]] Observation observe(std::string keyPath, ObservationHandler handler,
                                      ObservingOptions options = {});

    // Manual notices, for changes a setter cannot announce itself. Nested pairs are allowed.
    void willChangeValueForKey(std::string_view key);
    void didChangeValueForKey(std::string_view key);

protected:
    // Announces a change of `key` around the assignment; every set is announced, also when the
    // value is the same (the original's setters do so).
    template <class T, class U>
    void setValueForKey(std::string_view key, T& field, U&& value) {
        willChangeValueForKey(key);
        field = std::forward<U>(value);
        didChangeValueForKey(key);
    }

    // `key` changes whenever one of `keyPaths` changes: observers of "active" hear every change
    // of "stateMachine.currentState".
    void addDependentKey(std::string key, std::vector<std::string> keyPaths);

    // The observable object a key names, for following key paths; nullptr when it names none.
    virtual Observable* observableForKey(std::string_view key);
    // True when this object takes the whole rest of a key path as one key.
    virtual bool takesRestOfKeyPathAsOneKey() const { return false; }

public:
    class Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
