#pragma once

#include "VXKit/foundation/VXBlockObserver.h"

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/WeakSelf.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/TimerHandle.h"
#include "platform/ui/WindowController.h"
#include "platform/ui/WindowDelegate.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class SPEngine;
class SPNewClicksPanel;
class SPNewClicksPanelButton;
class VXUniversalMonitor;
namespace platform {
class FrameAnimator;
class Timer;
class WindowFrameAutosave;
}  // namespace platform

// The clicks panel: a floating strip of square buttons, the first switching clicking on and
// off, the others bound to the clicks, modifier toggles and lock the user chose
// ("ClicksPanelClicks"). It rebuilds itself whenever its settings change, lays the buttons out
// in a row or a column in one of four sizes, shrinks to the On-Off button while clicking is off
// and fades in and out (hiding while the pointer is away when "ClicksPanelAutoHide" is on).
// It tells the engine when the pointer is over a button (a dwell there presses that button)
// and over the On-Off button (resting there switches clicking on), and for 0.3 s after such a
// switch-on it ignores left presses in the program's own windows, so that the switch is not
// undone at once. Made once by the application delegate; lives for the rest of the run.
// Without an engine it makes no buttons. Main thread only.
class SPClicksPanelController : public platform::WindowController, public platform::WindowDelegate {
public:
    // A control of the strip: a button, or a gap between groups (null).
    using Control = std::shared_ptr<SPNewClicksPanelButton>;

    static constexpr const char* kClassName = "SPClicksPanelController";
    // How long left presses are ignored after resting on On-Off switched clicking on.
    static constexpr double kSwallowInterval = 0.3;
    // A switch-on this soon after an On-Off press came from the press itself.
    static constexpr double kOwnPressInterval = 0.05;

    // Reads the class-wide fade interval and opacity, once per run.
    static void initialize();
    static double fadeInterval();
    static double opacity();

    SPClicksPanelController();
    ~SPClicksPanelController() override;

    SPNewClicksPanel& panel() const;

    // The preset for "ClicksPanelSize".
    void updateSizes();
    // Lays the controls out and resizes the window to fit them.
    void configurePanelWithControls(const std::vector<Control>& controls);
    // The button of a click-table entry, made, bound and cached; null when the table has none.
    Control generateButtonForName(const std::string& name);
    // The names of the strip for a list of chosen clicks, "" marking a gap: On-Off first, then
    // a gap before the click group, the toggle group and Lock.
    static std::vector<std::string> stripNames(const platform::Array& chosen);

    void fadePanelIn();
    void fadePanelOut();
    // The fade and auto-hide rule, for a pointer movement (`force` shows the panel regardless).
    void handleMouseMovement(bool force);
    void panelButtonPressed(platform::Object* sender);
    void showWindow() override;
    void windowWillClose(platform::Window& window) override;
    void mouseEntered(SPNewClicksPanelButton& button);
    void mouseExited(SPNewClicksPanelButton& button);

    platform::Size buttonSize() const { return buttonSize_; }
    double gap() const { return gap_; }
    double end() const { return end_; }
    bool isHidden() const { return hide_; }
    double fullLength() const { return fullLength_; }
    bool isSwallowingMouseDowns() const { return swallow_; }
    const platform::Timer* fadeTimer() const { return fadeTimer_.get(); }
    SPNewClicksPanelButton* onOffButton() const { return onOffButton_; }
    SPNewClicksPanelButton* lockButton() const { return lockButton_; }
    // The cached button of that name, or null.
    SPNewClicksPanelButton* buttonNamed(const std::string& name) const;

private:
    void rebuild();
    void shrinkToOnOffWhileOff();
    void openSwallowWindowAfterSwitchOn();
    void publishFrameToEngine();
    void setHidden(bool hidden);
    void updateMouseInPanel();
    void learnButtonsUnderPointer();
    bool isRow() const;

    SPEngine* engine_ = nullptr;
    std::map<std::string, Control> buttonCache_;
    // The buttons' bindings to their entries; they end before the buttons.
    std::vector<platform::Observation> entryBindings_;
    SPNewClicksPanelButton* onOffButton_ = nullptr;
    SPNewClicksPanelButton* lockButton_ = nullptr;
    platform::Size buttonSize_;
    double gap_ = 0;
    double end_ = 0;
    bool hide_ = false;
    platform::TimerHandle fadeTimer_;
    double fullLength_ = 0;
    std::optional<platform::TimePoint> lastClickTime_;
    bool swallow_ = false;
    // Counts the switch-ons that opened a swallow window.
    uint64_t swallowGeneration_ = 0;
    bool firstResize_ = true;
    std::unique_ptr<platform::FrameAnimator> frameAnimator_;
    // The buttons the pointer is over (the cache keeps every button alive).
    std::set<SPNewClicksPanelButton*> buttonsUnderPointer_;
    std::unique_ptr<platform::WindowFrameAutosave> frameAutosave_;
    std::unique_ptr<VXUniversalMonitor> mouseMovedMonitor_;
    platform::Observation mouseDownMonitor_;
    platform::Observation windowMoved_;
    platform::Observation windowResized_;
    std::vector<VXBlockObserver> observers_;
    // Lets queued blocks find out that the controller has gone.
    platform::WeakSelf<SPClicksPanelController> self_{this};
};
