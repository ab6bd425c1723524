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

// The token of one observation (of a key path, or of notifications). Destroying it (or
// invalidate()) ends the observation; it is safe whichever of the observer and the observed
// object goes first. isValid() turns false once either side has ended it.
class Observation {
public:
    Observation() = default;
    Observation(Observation&&) noexcept;
    Observation& operator=(Observation&&) noexcept;
    ~Observation();
    void invalidate();
    bool isValid() const;

    struct Registration;  // what a token ends (ObservationRegistration.h)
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

    // Throws std::invalid_argument for an empty handler or a key path with an empty key
    // ("", ".a", "a..b", "a."). Handlers run without any lock held and may observe, end
    // observations or destroy the object; a notice goes to the observations that existed when it
    // began, less those ended meanwhile, and stops when the object is destroyed. An observation
    // ended on another thread may still see a notice that was already being delivered.
    [[nodiscard]] Observation observe(std::string keyPath, ObservationHandler handler, ObservingOptions options = {});

    // Manual notices, for changes a setter cannot announce itself. Nested pairs are allowed:
    // every will is a prior notice and every did an after notice. A key nobody observes costs
    // one atomic load when no key is observed, else a lock and a lookup; nothing is allocated.
    // A handler may destroy the object: do not touch it after these return unless it must live.
    void willChangeValueForKey(std::string_view key);
    void didChangeValueForKey(std::string_view key);

protected:
    // Announces a change of `key` around the assignment; every set is announced, also when the
    // value is the same (the original's setters do so).
    // If an observer of the prior notice destroys the object, nothing more is touched.
    template <class T, class U>
    void setValueForKey(std::string_view key, T& field, U&& value) {
        if (!announceWillChange(key)) return;
        field = std::forward<U>(value);
        didChangeValueForKey(key);
    }

    // `key` changes whenever one of `keyPaths` changes: observers of "active" hear every change
    // of "stateMachine.currentState", including a replaced "stateMachine". Declare dependencies
    // in the constructor: they apply to observations made afterwards. Keys depending on each
    // other in a cycle are followed once round.
    void addDependentKey(std::string key, std::vector<std::string> keyPaths);

    // The observable object a key names, for following key paths; nullptr when it names none.
    // Asked when a path is observed and after every change of the key.
    virtual Observable* observableForKey(std::string_view key);
    // True when this object takes the whole rest of a key path as one key, as a child on a path
    // and when observed directly ("values.a.b" is the key "a.b" of the "values" child).
    virtual bool takesRestOfKeyPathAsOneKey() const { return false; }

public:
    class Impl;

private:
    // The prior notice; false when an observer destroyed the object during it.
    bool announceWillChange(std::string_view key);

    std::shared_ptr<Impl> impl_;
};

}  // namespace platform
