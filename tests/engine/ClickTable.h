#pragma once

#include "app/engine/SPActionTarget.h"
#include "app/engine/SPClick.h"
#include "app/engine/SPClickOptions.h"
#include "app/engine/SPClickType.h"
#include "app/engine/SPMouseClicker.h"
#include "app/engine/SPSelectionEngine.h"
#include "app/engine/SPSelectionGroup.h"

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

// A click as the engine's table makes it: its name, type, clicker operation ("" posts nothing),
// the click that drops what it begins ("" none) and its options.
struct ClickRow {
    std::string_view name;
    SPClickType type;
    std::string_view selector;
    std::string_view drop;
    uint64_t options;
};

namespace click_table {
using T = SPClickType;
namespace O = SPClickOptions;
using Op = SPMouseClicker::Operation;
// The engine's clicks after "No-Click", in the order of its table.
inline constexpr ClickRow kRows[] = {
    {"Double-Click", T::DoubleClick, Op::doubleClick, "", 0},
    {"Triple-Click", T::TripleClick, Op::tripleClick, "", 0},
    {"Release", T::DragEnd, Op::dragEnd, "", 0},
    {"Click", T::Click, Op::click, "Release", 0},
    {"Drag", T::DragBegin, Op::dragBegin, "Release", 0},
    {"HeldDrag", T::DragBegin, Op::dragBegin, "Release", O::HeldDrag},
    {"Denied", T::NoAction, "", "", 0},
    {"Popup", T::NoAction, "", "", 0},
    {"Abandon-Drag", T::DragEnd, "", "", 0},
    {"Quick-Drag", T::DragBegin, "", "", 0},
    {"Mouse-Up", T::MouseUp, "", "", 0},
    {"PopupButtonClick", T::PopupButtonClick, Op::click, "", 0},
    {"PanelButtonClick", T::Click, Op::click, "", O::PanelButton},
    {"Auto-Release", T::DragEnd, Op::dragEnd, "", O::Automatic},
    {"Auto-Drag", T::DragBegin, Op::dragBegin, "Auto-Release", O::Automatic},
    {"Control-Release", T::DragEnd, Op::dragEnd, "", O::Control},
    {"Control-Click", T::Click, Op::click, "Control-Release", O::Control},
    {"Control-Drag", T::DragBegin, Op::dragBegin, "Control-Release", O::Control},
    {"Option-Release", T::DragEnd, Op::dragEnd, "", O::Option},
    {"Option-Click", T::Click, Op::click, "Option-Release", O::Option},
    {"Option-Drag", T::DragBegin, Op::dragBegin, "Option-Release", O::Option},
    {"Command-Release", T::DragEnd, Op::dragEnd, "", O::Command},
    {"Command-Click", T::Click, Op::click, "Command-Release", O::Command},
    {"Command-Drag", T::DragBegin, Op::dragBegin, "Command-Release", O::Command},
    {"Shift-Release", T::DragEnd, Op::dragEnd, "", O::Shift},
    {"Shift-Click", T::Click, Op::click, "Shift-Release", O::Shift},
    {"Shift-Drag", T::DragBegin, Op::dragBegin, "Shift-Release", O::Shift},
    {"Drag-With-Copy-Release", T::DragEnd, Op::dragEnd, "", O::Copy},
    {"Drag-With-Copy", T::DragBegin, Op::dragBegin, "Drag-With-Copy-Release", 0},
    {"Drag-With-Paste-Release", T::DragEnd, Op::dragEnd, "", O::Paste},
    {"Drag-With-Paste", T::DragBegin, Op::dragBegin, "Drag-With-Paste-Release", 0},
    {"Drag-With-Cut-Release", T::DragEnd, Op::dragEnd, "", O::Cut},
    {"Drag-With-Cut", T::DragBegin, Op::dragBegin, "Drag-With-Cut-Release", 0},
    {"Click-With-Cut", T::Click, Op::click, "Drag-With-Cut-Release", O::Cut},
    {"Click-With-Copy", T::Click, Op::click, "Drag-With-Copy-Release", O::Copy},
    {"Click-With-Paste", T::Click, Op::click, "Drag-With-Paste-Release", O::Paste},
    {"Double-Click-With-Cut", T::DoubleClick, Op::doubleClick, "", O::Cut},
    {"Double-Click-With-Copy", T::DoubleClick, Op::doubleClick, "", O::Copy},
    {"Double-Click-With-Paste", T::DoubleClick, Op::doubleClick, "", O::Paste},
    {"Triple-Click-With-Cut", T::TripleClick, Op::tripleClick, "", O::Cut},
    {"Triple-Click-With-Copy", T::TripleClick, Op::tripleClick, "", O::Copy},
    {"Triple-Click-With-Paste", T::TripleClick, Op::tripleClick, "", O::Paste},
};
}  // namespace click_table

// The one copy of the click table the tests keep: SPEngineTable checks the engine's against it,
// and the fixtures that make clicks of their own take their rows from it.
inline constexpr auto& kClickTable = click_table::kRows;

// Clicks made for a test from rows of the table (and rows of its own, for clicks the table does
// not have): in one group, those with an operation posting it to the target, each dropping with
// the click of its drop's name among those made before it.
class TableClicks {
public:
    TableClicks(SPActionTarget* target, SPSelectionGroup& group, SPSelectionEngine& engine)
        : target_(target), group_(group), engine_(engine) {}

    // The rows of the table of these names, in this order; std::invalid_argument for a name the
    // table does not have.
    void make(std::initializer_list<std::string_view> names) {
        for (std::string_view name : names) makeOwn(row(name));
    }
    // A click the table does not have (or has otherwise).
    SPClick& makeOwn(const ClickRow& row) {
        auto click = std::make_unique<SPClick>(row.selector.empty() ? nullptr : target_, std::string(row.selector),
                                               group_, std::string(row.name), row.type, find(row.drop), engine_);
        click->setOptions(row.options);
        SPClick& made = *click;
        clicks_[std::string(row.name)] = std::move(click);
        return made;
    }

    // The click made of that name, or nullptr.
    SPClick* find(std::string_view name) const {
        auto it = clicks_.find(name);
        return it == clicks_.end() ? nullptr : it->second.get();
    }
    SPClick& at(std::string_view name) const {
        if (SPClick* click = find(name)) return *click;
        throw std::invalid_argument("no click " + std::string(name));
    }

    static const ClickRow& row(std::string_view name) {
        for (const ClickRow& row : kClickTable)
            if (row.name == name) return row;
        throw std::invalid_argument("the click table has no " + std::string(name));
    }

private:
    SPActionTarget* target_;
    SPSelectionGroup& group_;
    SPSelectionEngine& engine_;
    std::map<std::string, std::unique_ptr<SPClick>, std::less<>> clicks_;
};
