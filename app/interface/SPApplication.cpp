#include "app/interface/SPApplication.h"

#include "VXKit/foundation/VXConfig.h"
#include "VXKit/foundation/VXLog.h"
#include "app/engine/SPClickMachine.h"
#include "app/engine/SPUniqueSelection.h"
#include "app/interface/SPScriptableAction.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/time/MainThread.h"

namespace {

constexpr const char* kNoClick = "No-Click";

}  // namespace

SPApplication::SPApplication() {
    platform::Bundle& bundle = platform::Bundle::mainBundle();
    std::optional<std::filesystem::path> path = bundle.pathForResource("Scripting", "json");
    platform::Result<platform::ScriptingDefinition> definition =
        path ? platform::ScriptingDefinition::load(*path)
             : platform::Result<platform::ScriptingDefinition>::failure("the scripting definition is missing");
    if (!definition) {
        VXLogError("Scripting is off: " + definition.error().message);
        return;
    }
    const platform::Value name = bundle.objectForInfoDictionaryKey("CFBundleName");
    auto surface = std::make_shared<platform::ScriptableApplication>(
        std::move(*definition), *this, name.asString() ? *name.asString() : bundle.bundleIdentifier());
    scripting_ = std::make_unique<platform::ScriptableApplication::Publication>(bundle.bundleIdentifier(), surface);
}

// The publication goes first: no script reaches a half-destroyed application.
SPApplication::~SPApplication() { scripting_.reset(); }

SPEngine* SPApplication::engine() const {
    platform::assertMainThread();
    return SPEngine::hasSharedInstance() ? &SPEngine::sharedInstance() : nullptr;
}

bool SPApplication::enabled() const {
    platform::assertMainThread();
    SPEngine* e = engine();
    return e && e->stillpressOn();
}

void SPApplication::setEnabled(bool enabled) {
    platform::assertMainThread();
    if (SPEngine* e = engine()) e->setStillpressOn(enabled);
}

SPUniqueSelection* SPApplication::selectedAction() const {
    platform::assertMainThread();
    SPEngine* e = engine();
    return e ? e->clickMachine().selectedItem() : nullptr;
}

const std::vector<std::string>& SPApplication::actionNames() const {
    if (!actionNames_) actionNames_ = VXConfig::stringArrayWithConfigName("ScriptableActions");
    return *actionNames_;
}

std::vector<SPEngine::Entry> SPApplication::actions() const {
    platform::assertMainThread();
    std::vector<SPEngine::Entry> entries;
    SPEngine* e = engine();
    if (!e) return entries;
    for (const std::string& name : actionNames()) {
        if (SPTriggerable* object = e->entryNamed(name)) entries.push_back({name, object});
        else entries.push_back({kNoClick, e->entryNamed(kNoClick)});
    }
    return entries;
}

std::optional<platform::Value> SPApplication::valueForKey(std::string_view key) const {
    platform::assertMainThread();
    if (key == "enabled") return platform::Value(enabled());
    return std::nullopt;
}

platform::ScriptObject::Ref SPApplication::objectForKey(std::string_view key) const {
    platform::assertMainThread();
    if (key != "selectedAction") return nullptr;
    SPUniqueSelection* selected = selectedAction();
    return selected ? std::make_shared<SPScriptableAction>(selected->name()) : nullptr;
}

std::vector<platform::ScriptObject::Ref> SPApplication::elementsForKey(std::string_view key) const {
    platform::assertMainThread();
    std::vector<platform::ScriptObject::Ref> elements;
    if (key != "actions") return elements;
    for (const SPEngine::Entry& entry : actions()) elements.push_back(std::make_shared<SPScriptableAction>(entry.name));
    return elements;
}

platform::ScriptObject::Ref SPApplication::elementNamed(std::string_view key, std::string_view name) const {
    platform::assertMainThread();
    if (platform::ScriptObject::Ref listed = ScriptObject::elementNamed(key, name)) return listed;
    SPUniqueSelection* selected = key == "actions" ? selectedAction() : nullptr;
    if (!selected || selected->name() != name) return nullptr;
    return std::make_shared<SPScriptableAction>(selected->name());
}

bool SPApplication::setValueForKey(std::string_view key, const platform::Value& value) {
    platform::assertMainThread();
    if (key != "enabled" || !value.boolValue()) return false;
    setEnabled(*value.boolValue());
    return true;
}
