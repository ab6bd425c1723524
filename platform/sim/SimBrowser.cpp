#include "platform/sim/SimBrowser.h"

namespace platform::sim {

namespace {
constexpr int kNotUnderstood = -1708;
constexpr int kInvalidIndex = -1719;
}  // namespace

void SimBrowser::openWindow(std::string url, std::string title) {
    MutexLock lock(mutex_);
    windows_.insert(windows_.begin(), Tab{std::move(url), std::move(title)});
}

void SimBrowser::closeAllWindows() {
    MutexLock lock(mutex_);
    windows_.clear();
}

std::vector<std::string> SimBrowser::searches() const {
    MutexLock lock(mutex_);
    return searches_.records();
}

void SimBrowser::setAnswerTime(TimeInterval seconds) {
    MutexLock lock(mutex_);
    answerTime_ = seconds;
}

TimeInterval SimBrowser::answerTime() const {
    MutexLock lock(mutex_);
    return answerTime_;
}

Result<std::optional<std::string>> SimBrowser::perform(const SimScript::Command& command) {
    const bool safari = dialect_ == Dialect::Safari;
    const std::string_view tab = safari ? " of current tab of window 1" : " of active tab of first window";
    if (command.phrase == "get url" + std::string(tab)) return frontTab(TabProperty::Address);
    if (command.phrase == (safari ? "get name" : "get title") + std::string(tab)) return frontTab(TabProperty::Title);
    if (safari && command.phrase == "search the web for %s") {
        MutexLock lock(mutex_);
        searches_.add(command.arguments.front());
        return std::optional<std::string>();
    }
    return Error{bundleIdentifier_ + " does not understand \"" + command.phrase + "\"", kNotUnderstood};
}

Result<std::optional<std::string>> SimBrowser::frontTab(TabProperty property) {
    MutexLock lock(mutex_);
    if (windows_.empty()) return Error{"Can't get window 1. Invalid index.", kInvalidIndex};
    const Tab& front = windows_.front();
    return std::optional<std::string>(property == TabProperty::Address ? front.url : front.title);
}

}  // namespace platform::sim
