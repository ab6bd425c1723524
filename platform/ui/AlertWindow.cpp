#include "platform/ui/AlertWindow.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Alert.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/View.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {

constexpr double kMargin = 20;
constexpr double kGap = 8;
constexpr double kButtonHeight = 28;
constexpr double kMinimumButtonWidth = 84;

Font messageFont() { return Font::boldSystem(13); }
Font informativeFont() { return Font::system(11); }
Font buttonFont() { return Font::system(13); }

constexpr double kTextWidth = AlertWindow::kWidth - 2 * kMargin;

double heightOf(const std::string& text, const Font& font) {
    return text.empty() ? 0 : std::ceil(Graphics::sizeOfString(text, font, kTextWidth).height);
}

// The texts, from the top, wrapped at the window's width less its margins.
class AlertTextView : public View {
public:
    AlertTextView(std::string message, std::string informative)
        : message_(std::move(message)), informative_(std::move(informative)) {}

    static double heightFor(const Alert& alert) {
        const double message = heightOf(alert.messageText(), messageFont());
        const double informative = heightOf(alert.informativeText(), informativeFont());
        return message + (message > 0 && informative > 0 ? kGap : 0) + informative;
    }

    bool isFlipped() const override { return true; }
    void drawRect(Graphics& g, const Rect& /*dirtyRect*/) override {
        const double message = heightOf(message_, messageFont());
        g.drawString(message_, Rect(0, 0, bounds().width(), message), messageFont(), Color::white(0.1));
        const double top = message > 0 ? message + kGap : 0;
        g.drawString(informative_, Rect(0, top, bounds().width(), bounds().height() - top), informativeFont(),
                     Color::white(0.25));
    }

private:
    std::string message_;
    std::string informative_;
};

}  // namespace

AlertWindow::AlertWindow(const Alert& alert) {
    platform::assertMainThread();
    const double textHeight = AlertTextView::heightFor(alert);
    const double height = kMargin + textHeight + 2 * kGap + kButtonHeight + kMargin;
    setFrame(Rect(0, 0, kWidth, height));
    setTitle(alert.messageText());

    auto content = std::make_shared<View>(Rect(0, 0, kWidth, height));
    auto text = std::make_shared<AlertTextView>(alert.messageText(), alert.informativeText());
    text->setFrame(Rect(kMargin, kMargin + kButtonHeight + 2 * kGap, kTextWidth, textHeight));
    content->addSubview(text);

    // Right to left from the default button; y up, so the row lies along the bottom margin.
    double right = kWidth - kMargin;
    const std::vector<Alert::Button>& buttons = alert.buttons();
    for (size_t index = 0; index < buttons.size(); ++index) {
        const double width = std::max(kMinimumButtonWidth,
                                      std::ceil(Graphics::sizeOfString(buttons[index].title, buttonFont()).width) + 32);
        auto button = std::make_shared<Button>(Rect(right - width, kMargin, width, kButtonHeight));
        button->setTitle(buttons[index].title);
        button->setAction([this, index](Object*) { answer(index); });
        content->addSubview(button);
        buttons_.push_back(std::move(button));
        right -= width + kGap;
        if (buttons[index].title == "Cancel" && !cancel_) cancel_ = index;
    }
    if (!cancel_ && buttons.size() == 1) cancel_ = 0;
    setContentView(std::move(content));
}

AlertWindow::~AlertWindow() = default;

void AlertWindow::returnPressed() {
    if (!buttons_.empty()) answer(0);
}

void AlertWindow::escapePressed() {
    if (cancel_) answer(*cancel_);
}

void AlertWindow::answer(size_t index) {
    if (end()) answered_ = index;
}

std::optional<size_t> AlertWindow::run(const std::function<bool()>& keepRunning) {
    answered_.reset();
    runModally(keepRunning);
    return answered_;
}

}  // namespace platform
