#pragma once

#include "platform/foundation/ProcessTypes.h"
#include "platform/ui/WindowServer.h"

#include <string>
#include <vector>

namespace platform {
class Button;
class Window;
}  // namespace platform

namespace platform::sim {

class SimWindowServer;

// The windows of the program itself, as its user sees them on screen: which show, front to back,
// and their buttons, which the user can press. Main thread.
class SimProgramWindows {
public:
    SimProgramWindows(const SimWindowServer& windowServer, ProcessID programPid)
        : windowServer_(windowServer), programPid_(programPid) {}

    struct Shown {
        std::string name;
        Window* window = nullptr;
        WindowInfo info;
    };
    // The windows on screen and not faded out, front to back: each by its title, or by its kind
    // when it has none (its class, "SPNewClicksPanel", or for a plain window the class of its
    // content, "SPAnimationView").
    std::vector<Shown> shownWindows() const;
    // Their names.
    std::vector<std::string> shown() const;
    // A button is named by its title, or by its image's name when it has no title (the clicks
    // panel's buttons show only their click's picture); a title strip's close mark is "close".
    static std::string buttonName(const Button& button);
    // Presses the enabled button of that name (its title, or its image's when it has no title)
    // in the frontmost shown window that has one, as a click on it would; false when no shown
    // window has such a button.
    bool pressButton(const std::string& title) const;
    // The names of the enabled buttons of the shown windows, as pressButton takes them, each once,
    // front to back.
    std::vector<std::string> buttons() const;

private:
    const SimWindowServer& windowServer_;
    const ProcessID programPid_;
};

}  // namespace platform::sim
