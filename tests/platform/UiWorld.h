#pragma once

#include "platform/ui/Application.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"
#include "tests/support/TestDesktop.h"

#include <memory>
#include <string>
#include <vector>

namespace platform::test {

// The shell's desktop (DesktopSetup::shell()) with the application running on one 1440 × 900
// screen, and a log that the views and windows of a test write what they receive to.
struct UiWorld : TestDesktop {
    std::vector<std::string> log;

    UiWorld() : TestDesktop({.trusted = false, .freshRecords = true, .application = true}) {}

    // Global display coordinates (y down) of a screen point (y up), for the simulated user.
    static Point flipped(Point screen) { return {screen.x, 900 - screen.y}; }
    void moveTo(Point screen) { user().moveTo(flipped(screen)); }
    void press() { user().press(); }
    void release() { user().release(); }
    void clickAt(Point screen) {
        moveTo(screen);
        press();
        release();
    }
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }
};

// A view that notes the events it takes, by name.
class NotingView : public View {
public:
    NotingView(std::vector<std::string>& log, std::string name, Rect frame)
        : View(frame), log_(log), name_(std::move(name)) {}

    void mouseDown(const Event&) override { note("down"); }
    void mouseDragged(const Event&) override { note("dragged"); }
    void mouseUp(const Event&) override { note("up"); }
    void rightMouseDown(const Event&) override { note("right down"); }
    void mouseMoved(const Event&) override { note("moved"); }
    void scrollWheel(const Event&) override { note("scroll"); }
    void keyDown(const Event&) override { note("key down"); }
    void mouseEntered(const Event&) override { note("entered"); }
    void mouseExited(const Event&) override { note("exited"); }
    bool acceptsFirstResponder() const override { return true; }

private:
    void note(const std::string& what) { log_.push_back(name_ + " " + what); }
    std::vector<std::string>& log_;
    std::string name_;
};

// A window that notes the events that reach it (those its views pass on).
class NotingWindow : public Window {
public:
    NotingWindow(std::vector<std::string>& log, Rect frame) : Window(frame), log_(log) {}
    void mouseDown(const Event&) override { log_.push_back("window down"); }
    void keyDown(const Event&) override { log_.push_back("window key down"); }

private:
    std::vector<std::string>& log_;
};

}  // namespace platform::test
