#pragma once

#include "platform/foundation/Result.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An application's scripting definition: its classes, each with the terms scripts use for its
// properties and element lists and the keys its objects answer them by. Read from the bundle's
// JSON resource:
//
//   {"classes": [
//     {"name": "application", "plural": "applications",
//      "properties": [{"name": "enabled", "key": "enabled", "type": "boolean", "access": "rw",
//                      "description": "…"}],
//      "elements": [{"type": "action", "key": "actions", "access": "r"}]},
//     {"name": "action", "plural": "actions", "properties": […]}]}
//
// A property's type is a plain type ("boolean", "integer", "text") or a class's name. Terms are
// lower-case words; "application" must be one of the classes. Immutable once read.
class ScriptingDefinition {
public:
    struct Property {
        std::string term;
        std::string key;
        std::string type;
        bool writable = false;
    };
    struct Element {
        std::string className;
        std::string key;
    };
    struct Class {
        std::string name;
        std::string plural;
        std::vector<Property> properties;
        std::vector<Element> elements;
    };

    // An Error (code -2700) for text that is not such a definition.
    static Result<ScriptingDefinition> fromJSON(std::string_view text);
    static Result<ScriptingDefinition> load(const std::filesystem::path& path);

    const Class* classNamed(std::string_view name) const;
    // The class a term names, in the singular or the plural.
    const Class* classWithTerm(std::string_view term, bool* plural = nullptr) const;
    const Property* property(std::string_view className, std::string_view term) const;
    const Property* propertyWithKey(std::string_view className, std::string_view key) const;
    // The class's element list of objects of that class.
    const Element* element(std::string_view className, std::string_view elementClassName) const;
    const Element* elementWithKey(std::string_view className, std::string_view key) const;
    bool isClassType(std::string_view type) const { return classNamed(type) != nullptr; }

private:
    std::vector<Class> classes_;
};

}  // namespace platform
