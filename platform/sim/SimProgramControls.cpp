#include "platform/sim/SimProgramControls.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Button.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/ShortcutRecorder.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowLevel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::sim {

namespace {

// A label: a field that shows a text and takes none, in its window's coordinates.
struct Label {
    Rect frame;
    std::string text;
};

Rect inWindow(const View& view, Rect rect) { return view.convertRectToView(rect, nullptr); }

bool isShown(const View& view) { return !view.isHidden() && !view.visibleRect().isEmpty(); }

void collectLabels(const View& view, std::vector<Label>& labels) {
    if (!isShown(view)) return;
    if (auto* field = dynamic_cast<const TextField*>(&view); field && !field->isEditable()) {
        if (!field->stringValue().empty()) labels.push_back({inWindow(view, view.bounds()), field->stringValue()});
        return;
    }
    for (const std::shared_ptr<View>& subview : view.subviews()) collectLabels(*subview, labels);
}

// The nearest label at the control's left on its row, else at its right, else just above it.
std::string labelOf(const Rect& control, const std::vector<Label>& labels) {
    constexpr double kSlack = 4, kAbove = 24;
    const Label* left = nullptr;
    const Label* right = nullptr;
    const Label* above = nullptr;
    for (const Label& label : labels) {
        const Rect& r = label.frame;
        const bool onRow = control.midY() >= r.minY() - kSlack && control.midY() <= r.maxY() + kSlack;
        if (onRow && r.maxX() <= control.minX() + kSlack && (!left || r.maxX() > left->frame.maxX())) left = &label;
        if (onRow && r.minX() >= control.maxX() - kSlack && (!right || r.minX() < right->frame.minX())) right = &label;
        // y runs up in the window: above means at or beyond the control's top edge.
        if (r.minY() >= control.maxY() - kSlack && r.minY() - control.maxY() <= kAbove && r.maxX() > control.minX() &&
            r.minX() < control.maxX() && (!above || r.minY() < above->frame.minY()))
            above = &label;
    }
    if (const Label* label = left ? left : right ? right : above) return label->text;
    return {};
}

std::string buttonKind(const Button& button) {
    switch (button.cell().buttonType()) {
        case ButtonCell::ButtonType::switchButton: return "check box";
        case ButtonCell::ButtonType::radio: return "radio button";
        default: return "button";
    }
}

// What kind of control a view is, by what the user does with it; empty for anything else.
std::string kindOf(const View& view) {
    if (dynamic_cast<const PopUpButton*>(&view)) return "pop-up button";
    if (auto* button = dynamic_cast<const Button*>(&view)) return buttonKind(*button);
    if (dynamic_cast<const Slider*>(&view)) return "slider";
    if (dynamic_cast<const ShortcutRecorder*>(&view)) return "shortcut recorder";
    if (auto* field = dynamic_cast<const TextField*>(&view)) return field->isEditable() ? "text field" : "text";
    return {};
}

// From screen coordinates (y up from the primary screen's bottom) to the scenario's (y down from
// its top).
Rect flipped(const Rect& onScreen) {
    const double height = ScreenList::primaryFrame().maxY();
    return Rect(Point{onScreen.minX(), height - onScreen.maxY()}, onScreen.size);
}

struct Walk {
    const SimProgramWindows::Shown& window;
    const std::vector<Label>& labels;
    std::vector<SimProgramControls::Found>& found;

    void add(View& view, const std::string& kind, std::string name, std::optional<size_t> row, Rect rect) {
        found.push_back(
            {window.name, window.window, &view, kind, std::move(name), row, flipped(view.convertRectToScreen(rect))});
    }

    // A button by its title, a text by what it says, anything else by its label.
    std::string nameOf(const View& view, const std::string& kind) const {
        auto* button = dynamic_cast<const Button*>(&view);
        if (button && kind != "pop-up button") return SimProgramWindows::buttonName(*button);
        if (kind == "text") return static_cast<const TextField&>(view).stringValue();
        return labelOf(inWindow(view, view.bounds()), labels);
    }

    void visit(View& view) {
        if (!isShown(view)) return;
        if (auto* table = dynamic_cast<TableView*>(&view)) {
            const Rect visible = table->visibleRect();
            for (size_t row = 0; row < table->numberOfRows(); ++row)
                if (const Rect rect = table->rectOfRow(row); rect.intersects(visible))
                    add(view, "row", table->preparedCellAtRow(row)->stringValue(), row, rect);
            return;
        }
        if (const std::string kind = kindOf(view); !kind.empty()) {
            // An empty text shows nothing.
            if (std::string name = nameOf(view, kind); kind != "text" || !name.empty())
                add(view, kind, std::move(name), std::nullopt, view.bounds());
            if (kind != "text field") return;
        }
        for (const std::shared_ptr<View>& subview : view.subviews()) visit(*subview);
    }
};

bool isEnabled(const SimProgramControls::Found& control) {
    auto* asControl = dynamic_cast<const Control*>(control.view);
    return !asControl || asControl->isEnabled();
}

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string levelName(int level) {
    static const std::pair<WindowLevelKey, const char*> named[] = {
        {WindowLevelKey::normal, "normal"},
        {WindowLevelKey::floating, "floating"},
        {WindowLevelKey::modalPanel, "modal panel"},
        {WindowLevelKey::mainMenu, "main menu"},
        {WindowLevelKey::status, "status"},
        {WindowLevelKey::popUpMenu, "pop-up menu"},
        {WindowLevelKey::screenSaver, "screen saver"},
    };
    for (const auto& [key, name] : named)
        if (windowLevel(key) == level) return name;
    return std::to_string(level);
}

std::string place(const Rect& frame) {
    auto whole = [](double v) { return std::to_string(static_cast<long long>(std::lround(v))); };
    return "at (" + whole(frame.midX()) + ", " + whole(frame.midY()) + ") in [" + whole(frame.minX()) + ", " +
           whole(frame.minY()) + ", " + whole(frame.width()) + ", " + whole(frame.height()) + "]";
}

std::string checkedState(int state, bool isCheckBox) {
    if (state == Cell::Mixed) return "mixed";
    if (isCheckBox) return state == Cell::On ? "checked" : "unchecked";
    return state == Cell::On ? "on" : "off";
}

// The control's value or state as the user reads it, with ", " before it; empty when it has none.
std::string stateOf(const SimProgramControls::Found& control) {
    if (control.row) {
        auto* table = static_cast<const TableView*>(control.view);
        const bool selected = table->arrayController() && table->arrayController()->selectionIndex() == control.row;
        return selected ? ", selected" : "";
    }
    if (auto* popUp = dynamic_cast<const PopUpButton*>(control.view)) {
        const std::optional<std::string> title = popUp->titleOfSelectedItem();
        return " = " + (title ? quoted(*title) : std::string("nothing chosen"));
    }
    if (auto* button = dynamic_cast<const Button*>(control.view)) {
        const ButtonCell::ButtonType type = button->cell().buttonType();
        using Type = ButtonCell::ButtonType;
        if (type == Type::switchButton || type == Type::radio)
            return ", " + checkedState(button->state(), type == Type::switchButton);
        if (type == Type::onOff || type == Type::pushOnPushOff || type == Type::toggle)
            return ", " + checkedState(button->state(), false);
        return "";
    }
    if (auto* slider = dynamic_cast<const Slider*>(control.view)) return " = " + number(slider->doubleValue());
    if (auto* recorder = dynamic_cast<const ShortcutRecorder*>(control.view))
        return " = " + quoted(recorder->displayText()) + (recorder->isRecording() ? ", recording" : "");
    if (auto* field = dynamic_cast<const TextField*>(control.view); field && field->isEditable())
        return " = " + quoted(field->stringValue());
    return "";
}

}  // namespace

std::vector<SimProgramControls::Found> SimProgramControls::all() const {
    platform::assertMainThread();
    std::vector<Found> found;
    for (const SimProgramWindows::Shown& window : windows_.shownWindows()) {
        View* content = window.window->contentView();
        if (!content) continue;
        std::vector<Label> labels;
        collectLabels(*content, labels);
        Walk{window, labels, found}.visit(*content);
    }
    return found;
}

std::optional<SimProgramControls::Found> SimProgramControls::find(const std::string& kind,
                                                                  const std::string& name) const {
    for (const Found& control : all())
        if ((kind.empty() || control.kind == kind) && control.name == name && isEnabled(control)) return control;
    return std::nullopt;
}

std::vector<std::string> SimProgramControls::names(const std::string& kind) const {
    std::vector<std::string> names;
    for (const Found& control : all())
        if ((kind.empty() || control.kind == kind) && !control.name.empty() && isEnabled(control) &&
            std::find(names.begin(), names.end(), control.name) == names.end())
            names.push_back(control.name);
    return names;
}

std::vector<SimProgramControls::Told> SimProgramControls::describe(const std::string& windowName) const {
    std::vector<Told> told;
    const std::vector<Found> controls = all();
    for (const SimProgramWindows::Shown& window : windows_.shownWindows()) {
        if (!windowName.empty() && window.name != windowName) continue;
        told.push_back({"window", quoted(window.name) + ": level " + levelName(window.info.level) +
                                      (window.window->isKeyWindow() ? ", key, " : ", ") +
                                      place(flipped(window.info.frame))});
        for (const Found& control : controls) {
            if (control.window != window.window) continue;
            const std::string name = control.name.empty() ? "" : " " + quoted(control.name);
            told.push_back({"control", control.kind + name + stateOf(control) +
                                           (isEnabled(control) ? ", enabled, " : ", disabled, ") +
                                           place(control.frame)});
        }
    }
    return told;
}

}  // namespace platform::sim
