#pragma once

#include "platform/ui/View.h"

#include <memory>

namespace platform {

class Button;
class Window;

// The title strip of a titled window. Windows here are borderless, so a window that wants a
// title bar puts one at the top of its content: the window's title centred, and at the left the
// close mark, whose click closes the window as the user's close does (performClose). The strip
// moves the window when the window is movable by its background. Main thread only.
class TitleBar : public View {
public:
    static constexpr double kHeight = 24;

    explicit TitleBar(Window& window);

    // A root view for the window: the title bar along the top and `content` below it, filling
    // the rest and following the window's size.
    static std::shared_ptr<View> framed(Window& window, std::shared_ptr<View> content);

    Rect closeMarkRect() const;
    void drawRect(Graphics& g, const Rect& dirtyRect) override;
    bool mouseDownCanMoveWindow() const override { return true; }
    Button& closeButton() const { return *closeButton_; }

private:
    Window& window_;
    std::shared_ptr<Button> closeButton_;
};

}  // namespace platform
