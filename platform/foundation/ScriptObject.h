#pragma once

#include "platform/foundation/ObjectSpecifier.h"
#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// One object of an application's scripting surface, as scripts see it: a class of the
// application's scripting definition with properties and element lists by key. A property
// answers a plain value or, when the definition gives it a class as its type, an object. Keys
// the object does not know answer nothing. Main thread only (scripts reach it there).
class ScriptObject {
public:
    using Ref = std::shared_ptr<ScriptObject>;

    virtual ~ScriptObject() = default;

    // The class's name in the scripting definition ("application").
    virtual std::string scriptClassName() const = 0;
    virtual std::optional<Value> valueForKey(std::string_view /*key*/) const { return std::nullopt; }
    virtual Ref objectForKey(std::string_view /*key*/) const { return nullptr; }
    virtual std::vector<Ref> elementsForKey(std::string_view /*key*/) const { return {}; }
    // The element of the list whose "name" is the name; by default the first such of
    // elementsForKey. An object that hands out name specifiers for elements it does not list
    // answers them here too, so that every specifier it gives resolves.
    virtual Ref elementNamed(std::string_view key, std::string_view name) const;
    // False when the key cannot take the value.
    virtual bool setValueForKey(std::string_view /*key*/, const Value& /*value*/) { return false; }
    // How a script names this object from the application; nothing for the application itself.
    virtual std::optional<ObjectSpecifier> objectSpecifier() const { return std::nullopt; }
};

}  // namespace platform
