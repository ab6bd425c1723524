#pragma once

#include "platform/ui/ModalPanelWindow.h"

#include <memory>
#include <optional>
#include <vector>

namespace platform {

class Alert;
class Button;

// An alert drawn as a window of its own, for desktops where the person answers it on screen:
// the message, the informative text below it and the buttons along the bottom, the first (the
// default) at the right. A click on a button answers it (a dwell's click, or a press and
// release by hand); Return answers the default button, Escape the one titled "Cancel" (or the
// only button). Main thread only.
class AlertWindow : public ModalPanelWindow {
public:
    static constexpr double kWidth = 420;

    explicit AlertWindow(const Alert& alert);
    ~AlertWindow() override;

    // Shows the alert and waits for its answer (ModalPanelWindow): the index of the button among
    // the alert's, or nothing when it ended unanswered.
    std::optional<size_t> run(const std::function<bool()>& keepRunning);

    // The alert's buttons, in the alert's order.
    const std::vector<std::shared_ptr<Button>>& buttons() const { return buttons_; }
    // Which button Escape answers, if any.
    std::optional<size_t> cancelButton() const { return cancel_; }

private:
    void returnPressed() override;
    void escapePressed() override;
    void answer(size_t index);

    std::vector<std::shared_ptr<Button>> buttons_;
    std::optional<size_t> cancel_;
    std::optional<size_t> answered_;
};

}  // namespace platform
