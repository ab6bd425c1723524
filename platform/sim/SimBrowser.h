#pragma once

#include "platform/foundation/BoundedHistory.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/Result.h"
#include "platform/foundation/time/Clock.h"
#include "platform/sim/SimScript.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace platform::sim {

// A simulated web browser as scripts see it: its windows, front first, each showing one tab,
// and the web searches it was asked for. Browsers come in two scripting dialects:
//   Safari: "get URL of current tab of window 1", "get name of current tab of window 1",
//           "search the web for %s";
//   Chrome: "get URL of active tab of first window", "get title of active tab of first window".
// Thread-safe.
class SimBrowser {
public:
    enum class Dialect { Safari, Chrome };

    SimBrowser(std::string bundleIdentifier, Dialect dialect)
        : bundleIdentifier_(std::move(bundleIdentifier)), dialect_(dialect) {}

    const std::string& bundleIdentifier() const { return bundleIdentifier_; }

    // Opens a window in front of the others, showing a tab with that address and title.
    void openWindow(std::string url, std::string title);
    void closeAllWindows();
    // The newest kKept texts searched for, in order.
    static constexpr size_t kKept = 256;
    std::vector<std::string> searches() const;
    // How long it takes to answer each command: at once at first; kDistantFuture hangs.
    void setAnswerTime(TimeInterval seconds);
    TimeInterval answerTime() const;

    // Carries out one command of a script sent to the browser. Error -1708 for a command of
    // another dialect, -1719 when there is no window.
    Result<std::optional<std::string>> perform(const SimScript::Command& command);

private:
    struct Tab {
        std::string url;
        std::string title;
    };
    enum class TabProperty { Address, Title };

    Result<std::optional<std::string>> frontTab(TabProperty property);

    const std::string bundleIdentifier_;
    const Dialect dialect_;
    mutable Mutex mutex_;
    std::vector<Tab> windows_ GUARDED_BY(mutex_);
    BoundedHistory<std::string> searches_ GUARDED_BY(mutex_){kKept};
    TimeInterval answerTime_ GUARDED_BY(mutex_) = 0;
};

}  // namespace platform::sim
