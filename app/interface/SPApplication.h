#pragma once

#include "app/engine/SPEngine.h"

#include "platform/foundation/ScriptObject.h"
#include "platform/foundation/ScriptableApplication.h"
#include "platform/ui/CrashReportingApplication.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class SPUniqueSelection;

// The program's application class (the principal class Info.plist names). Exceptions that
// escape a run-loop callout become crash reports, as the crash reporter's application class
// makes them.
//
// It is also the root of the program's scripting surface (the bundle's "Scripting.json"):
// scripts read and set whether clicking is on, read the selected action, and address the
// actions of the configuration list "ScriptableActions" by name. Main thread.
class SPApplication : public platform::CrashReportingApplication, public platform::ScriptObject {
public:
    SPApplication();
    ~SPApplication() override;

    // The application delegate's engine; null before it is made.
    SPEngine* engine() const;
    bool enabled() const;
    // Switching on may be refused (no accessibility permission): the engine then asks for the
    // accessibility guide and clicking stays off.
    void setEnabled(bool enabled);
    // The selection selected now in the click machine; null without an engine.
    SPUniqueSelection* selectedAction() const;
    // The click-table entries named by "ScriptableActions", in its order; a name the table lacks
    // stands as "No-Click". The list is read once per application object.
    std::vector<SPEngine::Entry> actions() const;

    std::string scriptClassName() const override { return "application"; }
    std::optional<platform::Value> valueForKey(std::string_view key) const override;
    platform::ScriptObject::Ref objectForKey(std::string_view key) const override;
    std::vector<platform::ScriptObject::Ref> elementsForKey(std::string_view key) const override;
    // An action by name: one of the list, or the selected action, which scripts address by its
    // name whether or not the list names it.
    platform::ScriptObject::Ref elementNamed(std::string_view key, std::string_view name) const override;
    bool setValueForKey(std::string_view key, const platform::Value& value) override;

private:
    // Names, not objects, so that the cache never outlives the engine its objects belong to.
    const std::vector<std::string>& actionNames() const;

    mutable std::optional<std::vector<std::string>> actionNames_;
    std::unique_ptr<platform::ScriptableApplication::Publication> scripting_;
};
