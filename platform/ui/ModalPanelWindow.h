#pragma once

#include "platform/ui/Window.h"

#include <functional>

namespace platform {

// A window the program runs modally for the person to answer on screen (an alert, an open
// panel): shown centred at the modal-panel level as the key window while the main loop runs in
// the modal mode, until it is answered or the caller stops waiting. Return (or Enter) and Escape,
// without modifiers, go to its default and cancel answers. Main thread only.
class ModalPanelWindow : public Window {
public:
    bool isModalPanel() const override { return true; }
    void keyDown(const Event& event) override;

protected:
    ModalPanelWindow();
    // Runs until end() or until `keepRunning` (null: always) turns false; then orders it out and
    // gives the key back to the window that had it.
    void runModally(const std::function<bool()>& keepRunning);
    // Ends the run; true the first time only.
    bool end();
    bool hasEnded() const { return ended_; }
    virtual void returnPressed() = 0;
    virtual void escapePressed() = 0;

private:
    bool ended_ = false;
};

}  // namespace platform
