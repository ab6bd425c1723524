#include "platform/ui/OpenPanelWindow.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/OpenPanel.h"
#include "platform/ui/View.h"

#include <algorithm>

namespace platform {

namespace {

constexpr double kMargin = 16;
constexpr double kGap = 8;
constexpr double kButtonHeight = 28;
constexpr double kButtonWidth = 84;
constexpr double kPageButtonWidth = 36;
// Shown while nothing on the desktop can be chosen.
constexpr const char* kNothingToChoose = "Nothing to choose from";

class NothingToChooseView : public View {
public:
    using View::View;
    void drawRect(Graphics& g, const Rect& /*dirtyRect*/) override {
        g.drawString(kNothingToChoose, bounds(), Font::system(13), Color::white(0.4));
    }
};

std::shared_ptr<Button> pushButton(const std::string& title, Rect frame) {
    auto button = std::make_shared<Button>(frame);
    button->setTitle(title);
    return button;
}

}  // namespace

OpenPanelWindow::OpenPanelWindow(const OpenPanel& panel, std::vector<Choice> choices)
    : multiple_(panel.allowsMultipleSelection()), choices_(std::move(choices)) {
    platform::assertMainThread();
    const size_t shownRows = std::clamp<size_t>(choices_.size(), 1, kRowsPerPage);
    const double listHeight = static_cast<double>(shownRows) * kRowHeight;
    const double height = kMargin + listHeight + 2 * kGap + kButtonHeight + kMargin;
    setFrame(Rect(0, 0, kWidth, height));
    setTitle(panel.prompt());

    auto background = std::make_shared<View>(Rect(0, 0, kWidth, height));
    if (choices_.empty())
        background->addSubview(std::make_shared<NothingToChooseView>(
            Rect(kMargin, height - kMargin - kRowHeight, kWidth - 2 * kMargin, kRowHeight)));
    for (size_t row = 0; row < kRowsPerPage && row < choices_.size(); ++row) {
        // y up: the first row at the top.
        const double y = height - kMargin - static_cast<double>(row + 1) * kRowHeight;
        auto box = std::make_shared<Button>(Rect(kMargin, y, kWidth - 2 * kMargin, kRowHeight));
        box->setButtonType(ButtonCell::ButtonType::switchButton);
        box->setAction([this, row](Object*) { toggle(row); });
        background->addSubview(box);
        rows_.push_back(std::move(box));
    }
    double right = kWidth - kMargin;
    ok_ = pushButton(panel.prompt(), Rect(right - kButtonWidth, kMargin, kButtonWidth, kButtonHeight));
    ok_->setAction([this](Object*) { finish(true); });
    right -= kButtonWidth + kGap;
    cancel_ = pushButton("Cancel", Rect(right - kButtonWidth, kMargin, kButtonWidth, kButtonHeight));
    cancel_->setAction([this](Object*) { finish(false); });
    previous_ = pushButton("◀", Rect(kMargin, kMargin, kPageButtonWidth, kButtonHeight));
    previous_->setAction([this](Object*) { showPage(page_ - 1); });
    next_ = pushButton("▶", Rect(kMargin + kPageButtonWidth + kGap, kMargin, kPageButtonWidth, kButtonHeight));
    next_->setAction([this](Object*) { showPage(page_ + 1); });
    for (const auto& button : {ok_, cancel_, previous_, next_}) background->addSubview(button);
    setContentView(std::move(background));
    showPage(0);
}

OpenPanelWindow::~OpenPanelWindow() = default;

size_t OpenPanelWindow::pageCount() const {
    return std::max<size_t>(1, (choices_.size() + kRowsPerPage - 1) / kRowsPerPage);
}

void OpenPanelWindow::showPage(size_t page) {
    if (page >= pageCount()) return;
    page_ = page;
    for (size_t row = 0; row < rows_.size(); ++row) {
        const size_t index = page_ * kRowsPerPage + row;
        Button& box = *rows_[row];
        box.setHidden(index >= choices_.size());
        if (index >= choices_.size()) continue;
        box.setTitle(choices_[index].title);
        box.setState(chosen_.contains(index) ? 1 : 0);
    }
    const bool paged = pageCount() > 1;
    previous_->setHidden(!paged);
    next_->setHidden(!paged);
    previous_->setEnabled(page_ > 0);
    next_->setEnabled(page_ + 1 < pageCount());
    ok_->setEnabled(!chosen_.empty());
}

void OpenPanelWindow::toggle(size_t row) {
    const size_t index = page_ * kRowsPerPage + row;
    if (index >= choices_.size()) return;
    // The box has turned itself already; the choice follows what it shows.
    const bool on = rows_[row]->state() != 0;
    if (!on) {
        chosen_.erase(index);
    } else {
        if (!multiple_) chosen_.clear();
        chosen_.insert(index);
    }
    showPage(page_);
}

void OpenPanelWindow::returnPressed() {
    if (!chosen_.empty()) finish(true);
}

void OpenPanelWindow::escapePressed() { finish(false); }

void OpenPanelWindow::finish(bool chosen) {
    if (end()) chose_ = chosen && !chosen_.empty();
}

std::optional<std::vector<std::string>> OpenPanelWindow::run(const std::function<bool()>& keepRunning) {
    chose_ = false;
    runModally(keepRunning);
    if (!chose_) return std::nullopt;
    std::vector<std::string> paths;
    for (const size_t index : chosen_) paths.push_back(choices_[index].path);
    return paths;
}

}  // namespace platform
