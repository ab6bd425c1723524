#include "platform/ui/Alert.h"

#include "platform/foundation/SystemLog.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/ModalRun.h"
#include "platform/ui/UserResponder.h"

#include <algorithm>

namespace platform {

Alert Alert::withMessage(std::string message, std::string defaultButton, std::optional<std::string> alternateButton,
                         std::optional<std::string> otherButton, std::string informativeText) {
    platform::assertMainThread();
    Alert alert;
    alert.message_ = std::move(message);
    alert.informative_ = std::move(informativeText);
    alert.buttons_.push_back({defaultButton.empty() ? "OK" : std::move(defaultButton), kDefaultReturn});
    if (alternateButton) alert.buttons_.push_back({std::move(*alternateButton), kAlternateReturn});
    if (otherButton) alert.buttons_.push_back({std::move(*otherButton), kOtherReturn});
    return alert;
}

int Alert::addButton(std::string title) {
    platform::assertMainThread();
    const int response = kFirstButtonReturn + addedButtons_++;
    buttons_.push_back({std::move(title), response});
    return response;
}

int Alert::runModal() {
    platform::assertMainThread();
    if (buttons_.empty()) addButton("OK");
    showing_ = true;
    struct Hiding {
        bool& showing;
        ~Hiding() { showing = false; }
    } hiding{showing_};

    AlertResponse response;
    if (UserResponder* responder = UserResponder::sharedIfAny()) response = responder->respondToAlert(*this);
    std::optional<int> pressed;
    if (!response.press) {
        pressed = buttons_.front().response;
    } else {
        auto it =
            std::find_if(buttons_.begin(), buttons_.end(), [&](const Button& b) { return b.title == *response.press; });
        if (it != buttons_.end()) pressed = it->response;
    }
    if (!pressed) {
        SystemLog::write(SystemLog::Level::Error, "Alert: no button " + *response.press + " to press");
        return kAbortResponse;
    }
    const TimePoint answerAt = RunLoop::main().clock().now() + std::max(0.0, response.after);
    runNested(RunLoopMode::Modal, answerAt, [] { return true; });
    // Cut short only by the application's end.
    const bool aborted = applicationIsTerminating() || RunLoop::main().clock().now() < answerAt;
    return aborted ? kAbortResponse : *pressed;
}

}  // namespace platform
