#pragma once

#include "platform/ui/MenuPresenter.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XEventThread.h"

namespace platform::x11 {

// Menus on an X display, for the user to choose from: each a MenuWindow (an override-redirect
// window at the pop-up menu level) while the pointer and the keyboard are grabbed on the root
// window, so that the press outside that dismisses the menu, and its Escape, reach no
// application; the program still reads them, as every input, from the server's raw events. The
// grabs are the event thread's, on the connection it reads; a grab another client holds leaves
// the menu working without it. Main thread.
class XMenuPresenter final : public MenuPresenter {
public:
    XMenuPresenter(XConnection& input, XEventThread& thread) : input_(input), thread_(thread) {}

    std::shared_ptr<MenuItem> track(Menu& menu, Point topLeft, const std::function<bool()>& keepRunning) override;

private:
    void grab(bool on);

    XConnection& input_;
    XEventThread& thread_;
};

}  // namespace platform::x11
