#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/ScriptObject.h"
#include "platform/foundation/ScriptingDefinition.h"

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// An application's scripting surface as the desktop's script runner reaches it: the commands of
// scripts sent to the application are carried out on its root object on the main thread, and
// answered as text the way the runner answers every script (true, 42, Click, {"a", "b"},
// action "Click" of application "Stillpress"; nothing for a set).
//
// The application publishes it (publish) for as long as its root lives; withdrawing it detaches
// the root, after which commands fail as if the application were not scriptable. Callable from
// any thread.
class ScriptableApplication {
public:
    static constexpr int kNotScriptable = -1708;

    // The root is not owned.
    ScriptableApplication(ScriptingDefinition definition, ScriptObject& root, std::string displayName);

    // One command, as words with "%s" for each string (see ScriptCommand).
    Result<std::optional<std::string>> perform(std::string_view phrase, const std::vector<std::string>& arguments);
    void detach();

    // Publishes the application to the script runner in force under its bundle identifier,
    // until the returned token goes. Nothing is published when no runner is in force.
    class Publication {
    public:
        Publication(std::string bundleIdentifier, std::shared_ptr<ScriptableApplication> application);
        ~Publication();
        Publication(const Publication&) = delete;
        Publication& operator=(const Publication&) = delete;

    private:
        std::string bundleIdentifier_;
        std::shared_ptr<ScriptableApplication> application_;
    };

private:
    Result<std::optional<std::string>> performOnMain(std::string_view phrase,
                                                     const std::vector<std::string>& arguments);
    std::string describe(const std::variant<Value, ScriptObject::Ref>& item, bool inList) const;
    std::string describe(const ObjectSpecifier& specifier) const;

    const ScriptingDefinition definition_;
    const std::string displayName_;
    std::mutex mutex_;
    ScriptObject* root_;
};

}  // namespace platform
