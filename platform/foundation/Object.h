#pragma once

#include "platform/foundation/Observable.h"
#include "platform/foundation/Value.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

class Binding;

// The root of objects that interface files make and wire, and of the application's own classes
// made by name (the principal class, delegates). Without reflection, an object answers the
// loader through these hooks: named properties, outlets, child items, actions by selector name,
// bindings and the awake call. Each hook answers false / empty for names it does not know, so
// that the loader can report a wrong file clearly. Objects made by the registry are shared, so
// weak_from_this() finds their owner. Main thread only.
class Object : public Observable, public std::enable_shared_from_this<Object> {
public:
    using Action = std::function<void(Object* sender)>;

    Object();
    ~Object() override;

    // A named property; null when the object has none of that name. The owner of an interface
    // file answers its bound key paths here too (the whole path is the key).
    virtual Value property(std::string_view key) const;
    // False when the object has no such property or the value does not fit.
    virtual bool setProperty(std::string_view key, const Value& value);

    // Connects an outlet; false when the object has no outlet of that name.
    virtual bool setOutlet(std::string_view name, std::shared_ptr<Object> object);
    // Adds a child item (a menu's items); false when the object holds no items of that kind.
    virtual bool addItem(std::shared_ptr<Object> item);

    // The handler this object runs for an action named by its selector ("terminate:"); empty
    // when it answers no such action.
    virtual Action actionNamed(std::string_view selector);
    // Sets the action this object sends (a menu item, a button); false when it sends none.
    virtual bool setAction(Action action);

    // Binds a property of this object to a source: from then on the property follows the
    // source (the binding sets it at once and after every change). The default accepts any
    // property setProperty takes. False when the object has no such binding.
    virtual bool bind(std::string_view name, std::shared_ptr<Binding> binding);
    Binding* binding(std::string_view name) const;

    // Sent to every object of an interface file once all of them are made and wired.
    virtual void awakeFromInterface() {}

private:
    std::map<std::string, std::shared_ptr<Binding>, std::less<>> bindings_;
};

}  // namespace platform
