#include "platform/ui/InterfaceLoader.h"

#include "platform/foundation/ArrayController.h"
#include "platform/ui/Box.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Panel.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/ShortcutRecorder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ValueTransformer.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/foundation/Binding.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MenuItem.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>

namespace platform {

namespace {

using nlohmann::json;

constexpr std::string_view kOwnerId = "owner";
constexpr std::string_view kOwnerPathPrefix = "owner.";
constexpr std::string_view kValuesPrefix = "values.";

Value valueOf(const json& j) {
    switch (j.type()) {
        case json::value_t::boolean: return j.get<bool>();
        case json::value_t::number_integer: return j.get<int64_t>();
        case json::value_t::number_unsigned: return j.get<uint64_t>();
        case json::value_t::number_float: return j.get<double>();
        case json::value_t::string: return j.get<std::string>();
        case json::value_t::array: {
            Array array;
            for (const auto& item : j) array.push_back(valueOf(item));
            return array;
        }
        case json::value_t::object: {
            Dictionary dictionary;
            for (const auto& [key, item] : j.items()) dictionary[key] = valueOf(item);
            return dictionary;
        }
        default: return {};
    }
}

// Thrown inside the loader only, turned into the error result.
struct Fault {
    std::string message;
};

class Loading {
public:
    Loading(Object& owner, ClassRegistry& registry, UserDefaultsController& defaults)
        : owner_(owner), registry_(registry), defaults_(defaults) {}

    InterfaceLoader::Objects run(const json& root) {
        if (!root.is_object()) throw Fault{"the file is not a JSON object"};
        checkKeys(root, "the file", {"format", "objects", "outlets", "actions", "bindings"});
        if (root.contains("format") && root["format"] != 1) throw Fault{"unknown format " + root["format"].dump()};
        makeObjects(list(root, "objects"));
        for (const auto& entry : list(root, "outlets")) connectOutlet(entry);
        for (const auto& entry : list(root, "actions")) connectAction(entry);
        for (const auto& entry : list(root, "bindings")) connectBinding(entry);
        for (const auto& id : order_) objects_.at(id)->awakeFromInterface();
        owner_.awakeFromInterface();
        InterfaceLoader::Objects topLevel;
        for (const auto& id : order_)
            if (!children_.count(id)) topLevel.push_back(objects_.at(id));
        return topLevel;
    }

private:
    static const json& list(const json& root, const char* key) {
        static const json empty = json::array();
        if (!root.contains(key)) return empty;
        if (!root[key].is_array()) throw Fault{std::string("\"") + key + "\" is not a list"};
        return root[key];
    }

    static void checkKeys(const json& entry, const std::string& what, std::set<std::string> allowed) {
        if (!entry.is_object()) throw Fault{what + " is not a JSON object"};
        for (const auto& [key, value] : entry.items())
            if (!allowed.count(key)) throw Fault{what + " has an unknown key \"" + key + "\""};
    }

    static std::string text(const json& entry, const char* key, const std::string& what) {
        if (!entry.contains(key) || !entry[key].is_string()) throw Fault{what + " needs the text \"" + key + "\""};
        return entry[key].get<std::string>();
    }

    std::string describe(const std::string& id) const {
        if (id == kOwnerId) return "the owner";
        return "object \"" + id + "\" (" + classes_.at(id) + ")";
    }

    Object& object(const std::string& id, const std::string& what) {
        if (id == kOwnerId) return owner_;
        auto it = objects_.find(id);
        if (it == objects_.end()) throw Fault{what + " names no object \"" + id + "\""};
        return *it->second;
    }

    std::shared_ptr<Object> shared(const std::string& id, const std::string& what) {
        if (id == kOwnerId) {
            auto owner = owner_.weak_from_this().lock();
            if (!owner) throw Fault{what + " names the owner, which is not a shared object"};
            return owner;
        }
        object(id, what);
        return objects_.at(id);
    }

    void makeObjects(const json& entries) {
        for (const auto& entry : entries) {
            checkKeys(entry, "an object", {"id", "class", "properties", "items"});
            const std::string id = text(entry, "id", "an object");
            const std::string name = text(entry, "class", "object \"" + id + "\"");
            if (id == kOwnerId || objects_.count(id)) throw Fault{"the object id \"" + id + "\" is taken"};
            std::shared_ptr<Object> made = registry_.make(name);
            if (!made) throw Fault{"object \"" + id + "\": no class named " + name};
            objects_[id] = std::move(made);
            classes_[id] = name;
            order_.push_back(id);
        }
        for (const auto& entry : entries) {
            const std::string id = entry["id"].get<std::string>();
            Object& made = *objects_.at(id);
            if (entry.contains("properties")) {
                if (!entry["properties"].is_object())
                    throw Fault{describe(id) + ": \"properties\" is not a JSON object"};
                for (const auto& [key, value] : entry["properties"].items())
                    if (!made.setProperty(key, valueOf(value)))
                        throw Fault{describe(id) + " takes no property \"" + key + "\" of value " + value.dump()};
            }
            if (entry.contains("items")) {
                if (!entry["items"].is_array()) throw Fault{describe(id) + ": \"items\" is not a list"};
                for (const auto& child : entry["items"]) {
                    if (!child.is_string()) throw Fault{describe(id) + ": an item is not an object id"};
                    const std::string childId = child.get<std::string>();
                    auto childObject = shared(childId, describe(id) + "'s item");
                    if (childId == kOwnerId || childId == id || !children_.insert(childId).second ||
                        !made.addItem(childObject))
                        throw Fault{describe(id) + " cannot hold " + describe(childId) + " as an item"};
                }
            }
        }
    }

    void connectOutlet(const json& entry) {
        checkKeys(entry, "an outlet", {"object", "outlet", "to"});
        const std::string from = text(entry, "object", "an outlet");
        const std::string name = text(entry, "outlet", "an outlet");
        const std::string to = text(entry, "to", "an outlet");
        Object& source = object(from, "an outlet");
        auto target = shared(to, "outlet \"" + name + "\"");
        if (!source.setOutlet(name, target))
            throw Fault{describe(from) + " has no outlet \"" + name + "\" for " + describe(to)};
    }

    void connectAction(const json& entry) {
        checkKeys(entry, "an action", {"sender", "target", "selector"});
        const std::string sender = text(entry, "sender", "an action");
        const std::string target = text(entry, "target", "an action");
        const std::string selector = text(entry, "selector", "an action");
        Object::Action handler = object(target, "an action").actionNamed(selector);
        if (!handler) throw Fault{describe(target) + " has no action \"" + selector + "\""};
        if (!object(sender, "an action").setAction(std::move(handler)))
            throw Fault{describe(sender) + " sends no action"};
    }

    void connectBinding(const json& entry) {
        checkKeys(entry, "a binding", {"object", "binding", "to", "transformer", "displayPattern"});
        const std::string id = text(entry, "object", "a binding");
        const std::string name = text(entry, "binding", "a binding");
        const std::string to = text(entry, "to", "a binding");
        std::shared_ptr<Binding> binding;
        if (to.starts_with(kValuesPrefix) && to.size() > kValuesPrefix.size()) {
            binding = Binding::toDefaults(defaults_, to);
        } else if (to.starts_with(kOwnerPathPrefix) && to.size() > kOwnerPathPrefix.size()) {
            binding = Binding::toObject(owner_, to.substr(kOwnerPathPrefix.size()));
        } else {
            throw Fault{"binding \"" + name + "\" of " + describe(id) +
                        " must go to \"values.<key>\" or \"owner.<key path>\", not \"" + to + "\""};
        }
        if (entry.contains("transformer")) {
            const std::string transformerName =
                text(entry, "transformer", "binding \"" + name + "\" of " + describe(id));
            std::shared_ptr<ValueTransformer> transformer = ValueTransformer::named(transformerName);
            if (!transformer)
                throw Fault{"binding \"" + name + "\" of " + describe(id) + ": no value transformer named " +
                            transformerName};
            if (transformer->transformedValueClass() != ValueTransformer::ResultClass::value)
                throw Fault{"binding \"" + name + "\" of " + describe(id) + ": " + transformerName +
                            " gives images, which bindings do not carry"};
            binding->setTransform([transformer](const Value& value) { return transformer->transformedValue(value); });
        }
        if (entry.contains("displayPattern")) {
            const std::string what = "binding \"" + name + "\" of " + describe(id);
            const std::string pattern = text(entry, "displayPattern", what);
            const size_t at = pattern.find("%@");
            if (at == std::string::npos || pattern.find("%@", at + 2) != std::string::npos)
                throw Fault{what + ": the display pattern must hold %@ once, not \"" + pattern + "\""};
            // The text in its sentence ("Version %@"); no text shows no sentence.
            binding->setTransform([pattern, at, earlier = binding->transform()](const Value& source) {
                const Value value = earlier ? earlier(source) : source;
                const std::string* shown = value.asString();
                if (!shown || shown->empty()) return Value(std::string());
                return Value(pattern.substr(0, at) + *shown + pattern.substr(at + 2));
            });
        }
        if (!object(id, "a binding").bind(name, std::move(binding)))
            throw Fault{describe(id) + " has no binding \"" + name + "\" that takes " + to};
    }

    Object& owner_;
    ClassRegistry& registry_;
    UserDefaultsController& defaults_;
    std::map<std::string, std::shared_ptr<Object>> objects_;
    std::map<std::string, std::string> classes_;
    std::vector<std::string> order_;
    std::set<std::string> children_;
};

}  // namespace

void InterfaceLoader::registerPlatformClasses(ClassRegistry& registry) {
    if (!registry.isRegistered("Menu")) registry.registerClass<Menu>("Menu");
    if (!registry.isRegistered("MenuItem")) registry.registerClass<MenuItem>("MenuItem");
    if (!registry.isRegistered("View")) registry.registerClass<View>("View");
    if (!registry.isRegistered("Button")) registry.registerClass<Button>("Button");
    if (!registry.isRegistered("Window")) registry.registerClass<Window>("Window");
    if (!registry.isRegistered("Panel")) registry.registerClass<Panel>("Panel");
    if (!registry.isRegistered("TextField")) registry.registerClass<TextField>("TextField");
    if (!registry.isRegistered("ImageView")) registry.registerClass<ImageView>("ImageView");
    if (!registry.isRegistered("Box")) registry.registerClass<Box>("Box");
    if (!registry.isRegistered("Slider")) registry.registerClass<Slider>("Slider");
    if (!registry.isRegistered("PopUpButton")) registry.registerClass<PopUpButton>("PopUpButton");
    if (!registry.isRegistered("ShortcutRecorder")) registry.registerClass<ShortcutRecorder>("ShortcutRecorder");
    if (!registry.isRegistered("CollectionView")) registry.registerClass<CollectionView>("CollectionView");
    if (!registry.isRegistered("TableView")) registry.registerClass<TableView>("TableView");
    if (!registry.isRegistered("ArrayController")) registry.registerClass<ArrayController>("ArrayController");
}

Result<InterfaceLoader::Objects> InterfaceLoader::loadNamed(std::string_view name, Object& owner) {
    const auto path = Bundle::mainBundle().pathForResource(name, "json");
    if (!path) return Result<Objects>::failure("no interface file named " + std::string(name));
    return loadFile(*path, owner);
}

Result<InterfaceLoader::Objects> InterfaceLoader::loadFile(const std::filesystem::path& file, Object& owner) {
    auto bytes = AtomicFile::read(file);
    if (!bytes) return Result<Objects>::failure(bytes.error().message, bytes.error().code);
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    return loadText(text, owner, file.filename().string(), ClassRegistry::shared(), UserDefaultsController::shared());
}

Result<InterfaceLoader::Objects> InterfaceLoader::loadText(std::string_view json, Object& owner,
                                                           std::string_view source, ClassRegistry& registry,
                                                           UserDefaultsController& defaults) {
    const std::string where = "interface file " + std::string(source) + ": ";
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::parse_error& e) {
        return Result<Objects>::failure(where + "not JSON: " + e.what());
    }
    try {
        return Loading(owner, registry, defaults).run(root);
    } catch (const Fault& fault) {
        return Result<Objects>::failure(where + fault.message);
    }
}

}  // namespace platform
