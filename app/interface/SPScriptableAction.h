#pragma once

#include "platform/foundation/ScriptObject.h"

#include <string>

// A click of the engine's table as scripts see it: an "action" with a name, which is also how
// scripts address it (action "Double-Click"). It holds only the name, so a script's answer never
// outlives the engine it came from.
class SPScriptableAction : public platform::ScriptObject {
public:
    explicit SPScriptableAction(std::string name) : name_(std::move(name)) {}

    const std::string& name() const { return name_; }

    std::string scriptClassName() const override { return "action"; }
    std::optional<platform::Value> valueForKey(std::string_view key) const override;
    std::optional<platform::ObjectSpecifier> objectSpecifier() const override;

private:
    std::string name_;
};
