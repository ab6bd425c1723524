#pragma once

#include "platform/ui/ModalPanelWindow.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform {

class Button;
class OpenPanel;

// An open panel drawn as a window of its own, for desktops where the person chooses on screen
// from a list the desktop offers (its applications): a check box for each choice, a page at a
// time, and along the bottom the panel's prompt (the default button), "Cancel" and, when the
// list is longer than a page, buttons to turn the pages. Everything answers a single click, so
// that a dwell chooses as well as a hand; Return answers the prompt, Escape cancels. Where only
// one may be chosen, checking one unchecks the rest. Main thread only.
class OpenPanelWindow : public ModalPanelWindow {
public:
    struct Choice {
        std::string title;
        std::string path;
    };
    static constexpr size_t kRowsPerPage = 10;
    static constexpr double kWidth = 360;
    static constexpr double kRowHeight = 26;

    OpenPanelWindow(const OpenPanel& panel, std::vector<Choice> choices);
    ~OpenPanelWindow() override;

    // Shows the panel and waits for its answer (ModalPanelWindow): the paths chosen (in the
    // list's order), or nothing when it was cancelled or ended unanswered.
    std::optional<std::vector<std::string>> run(const std::function<bool()>& keepRunning);

    // The check boxes of the page shown, top first (those past the list's end are hidden).
    const std::vector<std::shared_ptr<Button>>& rows() const { return rows_; }
    Button& okButton() const { return *ok_; }
    Button& cancelButton() const { return *cancel_; }
    Button& nextPageButton() const { return *next_; }
    Button& previousPageButton() const { return *previous_; }
    size_t page() const { return page_; }

private:
    void returnPressed() override;
    void escapePressed() override;
    void toggle(size_t row);
    void showPage(size_t page);
    void finish(bool chosen);
    size_t pageCount() const;

    const bool multiple_;
    std::vector<Choice> choices_;
    std::set<size_t> chosen_;
    std::vector<std::shared_ptr<Button>> rows_;
    std::shared_ptr<Button> ok_;
    std::shared_ptr<Button> cancel_;
    std::shared_ptr<Button> next_;
    std::shared_ptr<Button> previous_;
    size_t page_ = 0;
    bool chose_ = false;
};

}  // namespace platform
