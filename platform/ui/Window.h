#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/TimerHandle.h"
#include "platform/ui/AlphaAnimator.h"
#include "platform/ui/Bitmap.h"
#include "platform/ui/Color.h"
#include "platform/ui/Responder.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/WindowLevel.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class View;
class WindowDelegate;

// A borderless window: its frame (screen coordinates, y up from the bottom left of the primary
// display) is its content rectangle. It owns an ARGB surface of its frame's size; its views
// draw into it, in tree order, at the end of the run-loop pass in which one of them was marked
// (or at once through display()). The window server in force composites the surfaces of the
// windows on screen by level and order.
//
// Windows tell the window server in force about every change; one made while no server is in
// force joins the next one when it is ordered front. Main thread only.
//
// Events: the application hands a window of its own the mouse events over it and, when it is
// the key window, the key events; the window passes them to the view its content view's hit
// test finds (key events to its first responder), and Tab moves the first responder along the
// window's key view loop. A window is the last responder of its views.
// Moving or resizing it posts kDidMoveNotification / kDidResizeNotification with the window as
// sender; an animated resize posts them at each step and kDidEndLiveResizeNotification at its end.
class Window : public Responder {
public:
    static constexpr const char* kDidMoveNotification = "WindowDidMoveNotification";
    static constexpr const char* kDidResizeNotification = "WindowDidResizeNotification";
    static constexpr const char* kWillCloseNotification = "WindowWillCloseNotification";
    static constexpr const char* kDidEndLiveResizeNotification = "WindowDidEndLiveResizeNotification";
    // The drop shadow the desktop draws under a window that has one, and how far beyond the
    // frame it shows on any side: the room a window that is to be seen whole keeps from the
    // screen's edges.
    static constexpr Shadow kShadow{{0, -3}, 10, Color{0, 0, 0, 0.35}};
    static constexpr double kShadowReach = kShadow.blurRadius - kShadow.offset.height;

    explicit Window(Rect frame = {});
    // A window of another process (the simulated applications').
    Window(Rect frame, ProcessID ownerPid);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // The live window of that number (of any process), or null.
    static Window* withNumber(int number);
    // Every live window, oldest first.
    static std::vector<Window*> allWindows();

    int windowNumber() const { return number_; }
    ProcessID ownerPid() const { return ownerPid_; }
    const std::string& title() const { return title_; }
    void setTitle(std::string title);

    Rect frame() const { return frame_; }
    // Negative and NaN sizes count as 0. With display, the views are drawn at once.
    void setFrame(Rect frame, bool display = false);
    void setFrameOrigin(Point origin);
    // Centred across the first screen's visible area and somewhat above its middle, as desktops
    // place a fresh window.
    void center();
    void setContentSize(Size size);
    // While an animated resize runs (FrameAnimator) the window is in a live resize: its moves and
    // resizes are steps of it, and kDidEndLiveResizeNotification follows its end.
    bool inLiveResize() const { return liveResize_; }
    void setInLiveResize(bool live);

    int level() const { return level_; }
    void setLevel(int level);
    void setLevel(WindowLevelKey key) { setLevel(windowLevel(key)); }
    double alphaValue() const { return alpha_; }
    // Clamped to 0…1 (NaN gives 0).
    void setAlphaValue(double alpha);
    // Fades the alpha to the target over the duration (AlphaAnimator); the completion, and then
    // the window's alpha-animation observer, are told whether the fade finished or was replaced
    // or stopped.
    void animateAlphaValue(double target, TimeInterval duration, AlphaAnimator::Completion completion = {});
    void stopAlphaAnimation() { alphaAnimator_.stop(); }
    bool isAnimatingAlpha() const { return alphaAnimator_.isAnimating(); }
    void setAlphaAnimationObserver(AlphaAnimator::Completion observer);
    bool isOpaque() const { return opaque_; }
    void setOpaque(bool opaque);
    // Fills the surface before the views draw; Color::clear() leaves it transparent.
    Color backgroundColor() const { return background_; }
    void setBackgroundColor(Color color);
    bool hasShadow() const { return shadow_; }
    void setHasShadow(bool shadow);
    // Click-through: the window is skipped when the server looks for the window under a point.
    bool ignoresMouseEvents() const { return ignoresMouse_; }
    void setIgnoresMouseEvents(bool ignores);
    // Whether the window hands pointer movements over it to the view under the pointer.
    bool acceptsMouseMovedEvents() const { return acceptsMouseMoved_; }
    void setAcceptsMouseMovedEvents(bool accepts) { acceptsMouseMoved_ = accepts; }
    // Whether a press on a view that lets it (View::mouseDownCanMoveWindow) drags the window.
    bool isMovableByWindowBackground() const { return movableByBackground_; }
    void setMovableByWindowBackground(bool movable) { movableByBackground_ = movable; }
    // Whether a click in the window makes its application active (panels may not).
    virtual bool activatesApplicationOnClick() const { return true; }
    // Whether a click makes it key only on a view that needs it (View::needsPanelToBecomeKey).
    virtual bool becomesKeyOnlyIfNeeded() const { return false; }

    // In front of the other windows of its level.
    void orderFront();
    virtual void orderOut();
    // Tells the delegate and posts kWillCloseNotification, then orders the window out. The user's
    // close (performClose) asks the delegate first.
    void close();
    void performClose();
    // Not owned.
    WindowDelegate* delegate() const { return delegate_; }
    void setDelegate(WindowDelegate* delegate) { delegate_ = delegate; }
    bool isVisible() const { return visible_; }

    virtual bool canBecomeKeyWindow() const { return true; }
    // A window the program runs modally (an alert, an open panel): a desktop shows it as a
    // dialog over the program's other windows.
    virtual bool isModalPanel() const { return false; }
    // Nothing when the window cannot become key; the key window before it tells its delegate it
    // resigned.
    void makeKeyWindow();
    bool isKeyWindow() const;
    // The responder that takes the window's key events: a view of the window that accepts it,
    // else the window itself.
    Responder* firstResponder() const;
    // Null makes the window itself first responder; false when the responder refuses (it neither
    // takes key events nor can be a key view) or is no view of this window.
    bool makeFirstResponder(Responder* responder);
    // Tab and Shift-Tab: the next (or previous) view of the key view loop becomes first
    // responder; false when the window has none.
    bool selectNextKeyView(bool backwards = false);
    // Tab (with Shift: backwards) walks the key view loop; other keys end here.
    void keyDown(const Event& event) override;
    // The event's location in the window's coordinates.
    Point locationOfEvent(const Event& event) const;

    View* contentView() const { return contentView_.get(); }
    // The view takes the window's whole content rectangle.
    void setContentView(std::shared_ptr<View> view);

    // Interface files: "frame" ([x, y, width, height]) and "title"; the one item is the content
    // view.
    bool setProperty(std::string_view key, const Value& value) override;
    bool addItem(std::shared_ptr<Object> item) override;

    // Draws every view now.
    void display();
    // Draws when a view is marked.
    void displayIfNeeded();
    bool viewsNeedDisplay() const;
    const Bitmap& surface() const { return surface_; }

    // The views' own: schedules a display pass at the end of the current run-loop pass.
    void scheduleDisplay();

private:
    void changed();

    int number_;
    ProcessID ownerPid_;
    std::string title_;
    Rect frame_;
    int level_ = windowLevel(WindowLevelKey::normal);
    double alpha_ = 1;
    bool opaque_ = true;
    Color background_ = Color::white(0.93);
    bool shadow_ = true;
    bool ignoresMouse_ = false;
    bool acceptsMouseMoved_ = false;
    bool movableByBackground_ = false;
    bool liveResize_ = false;
    bool visible_ = false;
    WindowDelegate* delegate_ = nullptr;
    std::shared_ptr<View> contentView_;
    Bitmap surface_{0, 0};
    bool displayScheduled_ = false;
    // Fires the scheduled display: re-armed for now each time, so showing or marking the window
    // allocates nothing; ending with the window, it never fires into a dead one.
    TimerHandle displayTimer_;
    std::weak_ptr<Object> firstResponder_;
    AlphaAnimator alphaAnimator_{*this};
    AlphaAnimator::Completion alphaObserver_;
};

}  // namespace platform
