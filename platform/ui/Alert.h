#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A modal alert: a message, an informative text and buttons. runModal() runs the main run loop
// nested in the modal mode (default-mode timers wait; common-mode timers and main-queue blocks
// go on) until the person at the session (UserResponder) presses a button. Texts are shown as
// given: they are never used as formats. Main thread only.
class Alert {
public:
    // What runModal answers: the buttons added with addButton answer kFirstButtonReturn onwards;
    // the older form's buttons answer kDefaultReturn, kAlternateReturn and kOtherReturn.
    static constexpr int kFirstButtonReturn = 1000;
    static constexpr int kSecondButtonReturn = 1001;
    static constexpr int kThirdButtonReturn = 1002;
    static constexpr int kDefaultReturn = 1;
    static constexpr int kAlternateReturn = 0;
    static constexpr int kOtherReturn = -1;
    // The run ended without a press (the application terminated meanwhile).
    static constexpr int kAbortResponse = -1000;

    struct Button {
        std::string title;
        int response;
    };

    Alert() = default;
    // The older form: a default button (empty: "OK") and optional alternate and other buttons.
    static Alert withMessage(std::string message, std::string defaultButton, std::optional<std::string> alternateButton,
                             std::optional<std::string> otherButton, std::string informativeText);

    const std::string& messageText() const { return message_; }
    void setMessageText(std::string text) { message_ = std::move(text); }
    const std::string& informativeText() const { return informative_; }
    void setInformativeText(std::string text) { informative_ = std::move(text); }

    // Answers kFirstButtonReturn + its index among the buttons added this way.
    int addButton(std::string title);
    const std::vector<Button>& buttons() const { return buttons_; }

    // An alert without buttons gets "OK". Answers the pressed button's response; an answer
    // naming a button the alert lacks ends it at once with kAbortResponse (and a log line).
    int runModal();
    bool isShowing() const { return showing_; }

private:
    std::string message_;
    std::string informative_;
    std::vector<Button> buttons_;
    int addedButtons_ = 0;
    bool showing_ = false;
};

}  // namespace platform
