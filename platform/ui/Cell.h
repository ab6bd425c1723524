#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Font.h"

#include <string>

namespace platform {

class Graphics;
class View;

// What a control shows and how it draws: enabled, highlighted (pressed with the pointer
// inside), a state (off, on or mixed), a title and a font. A control owns one cell and draws
// through it; subclasses of a cell change the drawing. Main thread only.
class Cell {
public:
    enum State : int { Off = 0, On = 1, Mixed = -1 };

    Cell() = default;
    virtual ~Cell() = default;
    Cell(const Cell&) = delete;
    Cell& operator=(const Cell&) = delete;

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isHighlighted() const { return highlighted_; }
    void setHighlighted(bool highlighted) { highlighted_ = highlighted; }
    int state() const { return state_; }
    // Any positive number is on; a negative one is mixed when the cell allows it, else on.
    void setState(int state);
    bool allowsMixedState() const { return allowsMixed_; }
    void setAllowsMixedState(bool allows) { allowsMixed_ = allows; }
    // The state a click leads to; the base cell keeps its state.
    virtual int nextState() const { return state_; }

    const std::string& title() const { return title_; }
    void setTitle(std::string title) { title_ = std::move(title); }
    const Font& font() const { return font_; }
    void setFont(Font font) { font_ = font; }

    // Draws the cell into the frame of the control view (in the view's coordinates).
    virtual void drawWithFrame(Graphics& /*g*/, const Rect& /*frame*/, View& /*controlView*/) {}

private:
    bool enabled_ = true;
    bool highlighted_ = false;
    int state_ = Off;
    bool allowsMixed_ = false;
    std::string title_;
    Font font_ = Font::system(13);
};

}  // namespace platform
