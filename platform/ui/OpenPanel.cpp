#include "platform/ui/OpenPanel.h"

#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/UserResponder.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace platform {

bool OpenPanel::isAllowed(const std::string& path) const {
    if (types_.empty()) return true;
    const std::string extension = std::filesystem::path(path).extension().string();
    if (!extension.empty() && std::find(types_.begin(), types_.end(), extension.substr(1)) != types_.end()) return true;
    // An application is a bundle on one desktop and a desktop file on another: whatever the
    // workspace takes for an application passes for one.
    const Workspace* workspace = Workspace::slot().get();
    return std::find(types_.begin(), types_.end(), "app") != types_.end() && workspace &&
           workspace->bundleIdentifierOfApplicationAtPath(path).has_value();
}

std::pair<int, TimeInterval> OpenPanel::ask() {
    paths_.clear();
    OpenPanelResponse response;
    if (UserResponder* responder = UserResponder::sharedIfAny()) response = responder->respondToOpenPanel(*this);
    if (response.choose)
        for (const std::string& path : *response.choose)
            if (isAllowed(path) && (multiple_ || paths_.empty())) paths_.push_back(path);
    const int result = response.choose && !paths_.empty() ? kOKButton : kCancelButton;
    return {result, std::max(0.0, response.after)};
}

int OpenPanel::runModal() {
    platform::assertMainThread();
    showing_ = true;
    auto [result, after] = ask();
    const TimePoint answerAt = RunLoop::main().clock().now() + after;
    runNested(RunLoopMode::Modal, answerAt, [] { return true; });
    showing_ = false;
    if (applicationIsTerminating() || RunLoop::main().clock().now() < answerAt) {
        paths_.clear();
        return kCancelButton;
    }
    return result;
}

void OpenPanel::beginSheetModalForWindow(Window*, std::function<void(int)> handler) {
    platform::assertMainThread();
    showing_ = true;
    auto [result, after] = ask();
    dispatch::afterMain(after, [self = self_.weak(), result = result, handler = std::move(handler)] {
        OpenPanel* panel = self.get();
        if (!panel) return;
        panel->showing_ = false;
        if (handler) handler(result);
    });
}

}  // namespace platform
