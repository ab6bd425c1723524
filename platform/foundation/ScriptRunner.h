#pragma once

#include "platform/foundation/Result.h"
#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/time/Clock.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class ScriptableApplication;

// Runs scripts that send commands to other applications, in the desktop's scripting language:
//
//   tell application id "com.example.Browser"
//     get URL of current tab of window 1
//   end tell
//
// Text goes into a script only inside string literals, in double quotes, with every backslash
// and double quote in it escaped by a backslash; the result of a script is the value of its
// last command. The session behind the platform implements it. Thread-safe; a script waits on
// the calling thread for the applications it talks to, at most its time-out.
class ScriptRunner {
public:
    // The desktop's own time-out for an application's answer to a script.
    static constexpr TimeInterval kDefaultTimeout = 120;
    // The scripting error number of an answer that did not come in time.
    static constexpr int kTimedOutError = -1712;

    virtual ~ScriptRunner() = default;

    // The result as text, or null when the script gives none; an Error when it cannot be
    // compiled or a command fails (the code is the scripting error number), kTimedOutError when
    // the applications together took longer than the time-out to answer.
    virtual Result<std::optional<std::string>> run(std::string_view source, TimeInterval timeout) = 0;
    Result<std::optional<std::string>> run(std::string_view source) { return run(source, kDefaultTimeout); }

    // Scripts sent to that bundle identifier go to the application's scripting surface from
    // now on; withdrawing takes it back (only the one published). A runner that takes no
    // scripts for this process's applications ignores both.
    virtual void publish(std::string /*bundleIdentifier*/, std::shared_ptr<ScriptableApplication> /*application*/) {}
    virtual void withdraw(std::string_view /*bundleIdentifier*/,
                          const std::shared_ptr<ScriptableApplication>& /*application*/) {}

    // The runner of the session in force; throws std::logic_error when there is none.
    static ScriptRunner& shared();
    // Null when there is none.
    static ScriptRunner* sharedIfAny();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<ScriptRunner>& slot();
};

}  // namespace platform
