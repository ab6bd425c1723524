#pragma once

#include "VXKit/interface/VXPopupController.h"
#include "app/engine/SPClickType.h"
#include "app/engine/SPPopupClickMenu.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class SPClickEvent;
class SPEngine;

// The pop-up click menu: a row of click buttons at the pointer, from which the user chooses the
// next click by dwelling on a button or clicking it; the click is then made where the pop-up was
// asked for. Which row shows follows the modifiers held (or chosen beforehand) when it is asked
// for; the rows come from the configuration lists. While the pop-up shows, the pointer override
// is on and the mouse tap hands every mouse event here, which follows the pointer over the
// buttons and fires a button on the release of a press it took. "buttonSet" is observable.
// Main thread.
class SPPopupsController final : public VXPopupController, public SPPopupClickMenu {
public:
    // The rows: 0 default, 1 alternative (nothing chooses it), 2 Shift, 3 Control, 4 Option,
    // 5 Command. kNoButtonSet means no modifier chose a row; it is never stored.
    enum ButtonSet : int {
        kDefaultSet = 0,
        kAlternativeSet,
        kShiftSet,
        kControlSet,
        kOptionSet,
        kCommandSet,
        kNoButtonSet
    };

    // Makes a button per click of "AvailablePopupsClicks" from the engine's click table, and
    // reads the rows' lists; both once.
    explicit SPPopupsController(SPEngine& engine);
    ~SPPopupsController() override;

    // Control wins over Option, Option over Shift, Shift over Command; kNoButtonSet without any.
    static int buttonSetForFlags(uint64_t flags);
    // The row's buttons in its list's order, each click once, names without a button left out;
    // empty for a row that does not exist.
    Buttons buttonsForIdentifier(int set) const;
    // Shows the pop-up for a "Popup" click at the place the click was asked for.
    void doPopupForEvent(const SPClickEvent& event);

    int buttonSet() const { return buttonSet_; }
    void setButtonSet(int set) { setValueForKey("buttonSet", buttonSet_, set); }

    // The pointer override is on from the moment the pop-up appears until it goes.
    void startBoxDetect() override;
    void stopBoxDetect() override;
    // Every cancel leaves the default row chosen.
    void cancelPopup(bool quick) override;

    // What the engine asks of its pop-up click menu.
    bool isAlive() const override { return VXPopupController::isAlive(); }
    bool isMouseInPopup() const override { return VXPopupController::isMouseInPopup(); }
    bool isMouseActiveInPopup() const override { return VXPopupController::isMouseActiveInPopup(); }
    void cancelPopup() override { cancelPopup(false); }
    void engineWillClickWithEvent(SPClickEvent* event) override;
    void engineDidClickWithEvent(SPClickEvent* event) override;
    void clickCompletedWithEvent(SPClickEvent& event) override;
    bool mouseEventDuringOverride(platform::Event& event, platform::EventType type, const VXPoint& location) override;
    void setPopupSize(double size) override { VXPopupController::setPopupSize(size); }
    void setPopupUnder(bool under) override { VXPopupController::setPopupUnder(under); }

private:
    // The button that shows the click's symbol and, chosen, performs the click of that name.
    std::shared_ptr<VXPopupWindowButton> makeButton(const std::string& name, const std::string& title);
    // The type of the event's actual click; no action without an event.
    static SPClickType actualType(const SPClickEvent* event);

    SPEngine& engine_;
    std::map<std::string, std::shared_ptr<VXPopupWindowButton>, std::less<>> availableButtons_;
    // The rows' click names, by ButtonSet.
    std::array<std::vector<std::string>, kNoButtonSet> clickButtons_;
    int buttonSet_ = kDefaultSet;
    // Which mouse buttons' presses were taken from the applications during the override: only
    // their releases are taken too (and fire the button under the pointer).
    uint32_t swallowedPresses_ = 0;
    // Why the kit last aborted the pop-up, until the cancel that follows tells it.
    std::string abortReason_;
    platform::Observation buttonSetObservation_;
    platform::Observation abortObservation_;
};
