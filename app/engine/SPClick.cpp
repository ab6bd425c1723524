#include "app/engine/SPClick.h"

#include "app/engine/SPClickOptions.h"
#include "app/engine/SPDwellMachine.h"
#include "app/engine/SPModifierController.h"
#include "app/engine/SPModifierFlags.h"
#include "app/engine/SPMouseTapState.h"
#include "app/engine/SPSelectionEngine.h"

#include <array>

namespace {

// A pointer that rested this long was resting on purpose: the click is made now, not by the
// coming dwell.
constexpr double kInstantDwellTime = 0.06;

template <class... Types>
constexpr unsigned clickTypeMask(Types... types) {
    return ((1u << static_cast<int32_t>(types)) | ...);
}

// The types whose clicks the engine's did-use step ends, and those its will-use step remembers.
constexpr unsigned kCompleteTypes = clickTypeMask(SPClickType::NoAction, SPClickType::Click, SPClickType::DoubleClick,
                                                  SPClickType::DragEnd, SPClickType::TripleClick);
constexpr unsigned kBeginningTypes = clickTypeMask(SPClickType::NoAction, SPClickType::Click, SPClickType::DoubleClick,
                                                   SPClickType::DragBegin, SPClickType::TripleClick);

bool typeInMask(SPClickType type, unsigned mask) {
    const auto code = static_cast<int32_t>(type);
    return code >= 0 && code < 32 && ((mask >> code) & 1u) != 0;
}

struct ModifierOfOption {
    uint64_t option;
    uint64_t flag;
};

constexpr std::array<ModifierOfOption, 4> kModifierOrder = {{
    {SPClickOptions::Command, SPModifierFlags::Command},
    {SPClickOptions::Control, SPModifierFlags::Control},
    {SPClickOptions::Option, SPModifierFlags::Option},
    {SPClickOptions::Shift, SPModifierFlags::Shift},
}};

}  // namespace

SPClick::SPClick(SPActionTarget* target, std::string selector, SPSelectionGroup& group, std::string name,
                 SPClickType type, SPClick* drop, SPSelectionEngine& engine)
    : SPSelectableAction(std::move(name), group, target, std::move(selector)),
      type_(type),
      drop_(drop),
      engine_(engine) {}

bool SPClick::isComplete() const { return typeInMask(type_, kCompleteTypes); }
bool SPClick::isBeginning() const { return typeInMask(type_, kBeginningTypes); }
bool SPClick::endsDrag() const { return type_ == SPClickType::DragEnd || type_ == SPClickType::MouseUp; }

void SPClick::setSelected(bool selected) {
    if (!selected) {
        SPUniqueSelection::setSelected(false);
        return;
    }
    selectSelfOrSurrogate();
    setModifierForThisClick();
}

void SPClick::selectSelfOrSurrogate() {
    if ((options() & SPClickOptions::Modifiers) == 0) {
        SPUniqueSelection::setSelected(true);
        return;
    }
    const char* surrogate = type_ == SPClickType::Click ? "Click" : type_ == SPClickType::DragBegin ? "Drag" : nullptr;
    if (!surrogate) return;
    // Plainly selected: the surrogate's own rules have nothing to add.
    if (SPClick* click = engine_.clickNamed(surrogate)) click->SPUniqueSelection::setSelected(true);
}

void SPClick::setModifierForThisClick() {
    for (const auto& [option, flag] : kModifierOrder) {
        if ((options() & option) == 0) continue;
        SPModifierController& modifiers = engine_.modifierController();
        if ((modifiers.flags() & flag) == 0) modifiers.setFlags(flag);
        return;
    }
}

bool SPClick::isUnmatchedDragEnd() const { return endsDrag() && !engine_.isDragging(); }

void SPClick::perform() {
    // A release or mouse-up with nothing pressed is no click to make; a modifier's release
    // (which selects nothing) still gives the selected click its modifier.
    if (isUnmatchedDragEnd() && (options() & SPClickOptions::Modifiers) == 0) return;
    // Read first: selecting may restart the dwell timer.
    const double dwelled = engine_.mouseTap().dwelledTime();
    setSelected(true);
    SPDwellMachine& dwellMachine = engine_.dwellMachine();
    if (dwelled >= kInstantDwellTime) {
        dwellMachine.performInstant();
    } else {
        dwellMachine.performNow();
    }
}

void SPClick::performTriggeredActionFromKeyboard() {
    if (engine_.isDragging()) return;
    perform();
}

void SPClick::performTriggeredActionFromPopupWithLocation(platform::Point flippedLocation) {
    if (!isUnmatchedDragEnd()) {
        setSelected(true);
        engine_.performPopupClick(*this, flippedLocation);
    }
    engine_.dwellMachine().performSilent();
}
