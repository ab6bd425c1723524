#pragma once

#include "app/engine/SPClickType.h"
#include "app/engine/SPSelectableAction.h"

class SPSelectionEngine;

// One click of the click table. Its target is the left clicker and its selector one of the
// clicker's operations, or none for the clicks that post nothing; its drop is the click that
// ends what it begins (not owned: the click table owns every click).
//
// A click with a modifier bit is never selected itself: selecting it selects the plain click of
// its type ("Click", "Drag") and gives the modifier group its modifier, whichever way it is
// selected (trigger, shortcut, pop-up, or a bound panel button).
class SPClick : public SPSelectableAction {
public:
    SPClick(SPActionTarget* target, std::string selector, SPSelectionGroup& group, std::string name, SPClickType type,
            SPClick* drop, SPSelectionEngine& engine);

    SPClickType type() const { return type_; }
    SPClick* drop() const { return drop_; }
    void setDrop(SPClick* drop) { drop_ = drop; }

    // No action, click, double, drag end and triple: the engine's did-use step ends what the click did.
    bool isComplete() const;
    // No action, click, double, drag press and triple: the engine's will-use step remembers the click.
    bool isBeginning() const;
    // Drag end and mouse-up: the click only means something while a drag is in progress.
    bool endsDrag() const;

    // YES: selectSelfOrSurrogate, then setModifierForThisClick. NO: the group's no-selection.
    void setSelected(bool selected) override;
    // A click with a modifier bit selects "Click" (type 1), "Drag" (type 3) or nothing (any
    // other type); any other click selects itself.
    void selectSelfOrSurrogate();
    // The first modifier of the options, in the order Command, Control, Option, Shift, replaces
    // the modifier group's flags unless the group holds it already.
    void setModifierForThisClick();

    // Selects the click, then asks the dwell machine to perform it: "performInstant" when the
    // pointer has rested at least 0.06 s before the selection, else "performNow". A drag end
    // while nothing is dragged does nothing.
    void perform() override;
    // Nothing while a drag is in progress; otherwise perform().
    void performTriggeredActionFromKeyboard() override;
    // Selects the click and performs it as a pop-up choice at the location, then lets the dwell
    // machine re-arm move detection. A drag end while nothing is dragged is only dismissed.
    void performTriggeredActionFromPopupWithLocation(platform::Point flippedLocation) override;

private:
    bool isUnmatchedDragEnd() const;

    const SPClickType type_;
    SPClick* drop_;
    SPSelectionEngine& engine_;
};
