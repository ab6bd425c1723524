#include "platform/foundation/ScriptingDefinition.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace platform {

namespace {

constexpr int kBadDefinition = -2700;

std::string text(const nlohmann::json& object, const char* key, bool required = true) {
    auto found = object.find(key);
    if (found == object.end() || !found->is_string()) {
        if (required) throw std::invalid_argument(std::string("a \"") + key + "\" text is missing");
        return {};
    }
    return found->get<std::string>();
}

template <class T, class Read>
std::vector<T> list(const nlohmann::json& object, const char* key, Read read) {
    std::vector<T> items;
    auto found = object.find(key);
    if (found == object.end()) return items;
    if (!found->is_array()) throw std::invalid_argument(std::string("\"") + key + "\" is not a list");
    for (const nlohmann::json& item : *found) {
        if (!item.is_object()) throw std::invalid_argument(std::string("an entry of \"") + key + "\" is not an object");
        items.push_back(read(item));
    }
    return items;
}

}  // namespace

Result<ScriptingDefinition> ScriptingDefinition::fromJSON(std::string_view source) {
    ScriptingDefinition definition;
    try {
        const nlohmann::json root = nlohmann::json::parse(source);
        if (!root.is_object()) throw std::invalid_argument("the definition is not an object");
        definition.classes_ = list<Class>(root, "classes", [](const nlohmann::json& c) {
            Class cls{text(c, "name"), text(c, "plural", false), {}, {}};
            cls.properties = list<Property>(c, "properties", [](const nlohmann::json& p) {
                return Property{text(p, "name"), text(p, "key"), text(p, "type"), text(p, "access", false) == "rw"};
            });
            cls.elements = list<Element>(c, "elements", [](const nlohmann::json& e) {
                return Element{text(e, "type"), text(e, "key")};
            });
            return cls;
        });
        if (!definition.classNamed("application")) throw std::invalid_argument("no \"application\" class");
    } catch (const std::exception& error) {
        return Error{std::string("bad scripting definition: ") + error.what(), kBadDefinition};
    }
    return definition;
}

Result<ScriptingDefinition> ScriptingDefinition::load(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Error{"cannot read the scripting definition " + path.string(), kBadDefinition};
    std::stringstream contents;
    contents << file.rdbuf();
    return fromJSON(contents.str());
}

const ScriptingDefinition::Class* ScriptingDefinition::classNamed(std::string_view name) const {
    for (const Class& c : classes_)
        if (c.name == name) return &c;
    return nullptr;
}

const ScriptingDefinition::Class* ScriptingDefinition::classWithTerm(std::string_view term, bool* plural) const {
    for (const Class& c : classes_) {
        if (c.name != term && (c.plural.empty() || c.plural != term)) continue;
        if (plural) *plural = c.name != term;
        return &c;
    }
    return nullptr;
}

namespace {

// The first entry of one of the class's lists whose field has the value.
template <class Entry>
const Entry* findEntry(const ScriptingDefinition::Class* cls, std::vector<Entry> ScriptingDefinition::Class::*list,
                       std::string Entry::*field, std::string_view value) {
    if (!cls) return nullptr;
    for (const Entry& entry : cls->*list)
        if (entry.*field == value) return &entry;
    return nullptr;
}

}  // namespace

const ScriptingDefinition::Property* ScriptingDefinition::property(std::string_view className,
                                                                   std::string_view term) const {
    return findEntry(classNamed(className), &Class::properties, &Property::term, term);
}

const ScriptingDefinition::Property* ScriptingDefinition::propertyWithKey(std::string_view className,
                                                                          std::string_view key) const {
    return findEntry(classNamed(className), &Class::properties, &Property::key, key);
}

const ScriptingDefinition::Element* ScriptingDefinition::element(std::string_view className,
                                                                 std::string_view elementClassName) const {
    return findEntry(classNamed(className), &Class::elements, &Element::className, elementClassName);
}

const ScriptingDefinition::Element* ScriptingDefinition::elementWithKey(std::string_view className,
                                                                        std::string_view key) const {
    return findEntry(classNamed(className), &Class::elements, &Element::key, key);
}

}  // namespace platform
