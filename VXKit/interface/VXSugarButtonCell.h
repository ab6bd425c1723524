#pragma once

#include "platform/ui/ButtonCell.h"
#include "platform/ui/Shadow.h"

#include <optional>

// The sugar button's look: a dark rounded rectangle (corner radius 3) casting a soft shadow
// within the button's frame, lightened by 0.1 while the pointer is over an enabled button and
// darkened by black at 0.35 while it is pressed; the image with a faint shadow; the title in the text colour (blended
// 0.4 towards black when disabled or pressed) with a glow of the glow colour, or the faint shadow without one. Made as
// a momentary push-in button of the round-rect bezel style, background white 0.1, white text, no glow.
class VXSugarButtonCell : public platform::ButtonCell {
public:
    VXSugarButtonCell();

    // The class-wide faint shadow: black at 0.2, blur 3, no offset.
    static platform::Shadow shadow();

    platform::Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(platform::Color color) { backgroundColor_ = color; }
    platform::Color textColor() const { return textColor_; }
    void setTextColor(platform::Color color) { textColor_ = color; }
    const std::optional<platform::Color>& glowColor() const { return glowColor_; }
    void setGlowColor(std::optional<platform::Color> color) { glowColor_ = color; }

    void drawBezelWithFrame(platform::Graphics& g, const platform::Rect& frame, platform::View& controlView) override;
    void drawImage(platform::Graphics& g, const platform::Image& image, const platform::Rect& frame,
                   platform::View& controlView) override;
    platform::Rect drawTitle(platform::Graphics& g, const std::string& title, const platform::Rect& frame,
                             platform::View& controlView) override;
    platform::TextAttributes titleAttributes() const override;
    // The title's colour for the cell's state.
    platform::Color interiorColor() const;
    // The rounded body within the button's frame (flipped), leaving room for its shadow.
    static platform::Rect bodyRect(const platform::Rect& frame);

private:
    // The look every cell starts with.
    void defaults();

    platform::Color backgroundColor_;
    platform::Color textColor_;
    std::optional<platform::Color> glowColor_;
};
