#pragma once

#include "platform/foundation/Observable.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class Object;
class UserDefaultsController;

// One binding of an object's property to a source key path: either "values.<key>" of a user-
// defaults controller or a key path of an object (an interface file's owner). It reads the
// source, observes it and hands every new value to its target; the target may write a value
// back (a control the user changed), which goes to the source.
class Binding {
public:
    using Apply = std::function<void(const Value& value)>;

    // "values.<key>" of the controller; std::invalid_argument when the path does not start so.
    static std::shared_ptr<Binding> toDefaults(UserDefaultsController& controller, std::string keyPath);
    // A key path of an object, read through its property().
    static std::shared_ptr<Binding> toObject(Object& source, std::string keyPath);

    ~Binding();
    Binding(const Binding&) = delete;
    Binding& operator=(const Binding&) = delete;

    const std::string& keyPath() const { return keyPath_; }
    Value value() const;
    // Writes to the source (the defaults key, or the object's property); false when refused.
    bool setValue(const Value& value);

    // Starts following the source: `apply` runs with the new value after every change.
    void connect(Apply apply);

    // From now on the binding hands its target the source's value passed through `transform`,
    // and refuses writes: a transformed binding only reads.
    void setTransform(std::function<Value(const Value&)> transform);
    const std::function<Value(const Value&)>& transform() const { return transform_; }

private:
    Binding(std::string keyPath, Observable& observed, std::function<Value()> read,
            std::function<bool(const Value&)> write);

    std::string keyPath_;
    Observable& observed_;
    std::function<Value()> read_;
    std::function<bool(const Value&)> write_;
    std::function<Value(const Value&)> transform_;
    Observation observation_;
};

}  // namespace platform
