#include "app/interface/SPScriptableAction.h"

std::optional<platform::Value> SPScriptableAction::valueForKey(std::string_view key) const {
    if (key == "name") return platform::Value(name_);
    return std::nullopt;
}

std::optional<platform::ObjectSpecifier> SPScriptableAction::objectSpecifier() const {
    return platform::ObjectSpecifier::named("actions", name_);
}
