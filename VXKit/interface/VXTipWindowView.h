#pragma once

#include "platform/ui/Font.h"
#include "platform/ui/View.h"

#include <string>

// The content of a tip window: one line of text on a pale background.
class VXTipWindowView : public platform::View {
public:
    using platform::View::View;

    const platform::Font& font() const { return font_; }
    void setFont(platform::Font font);
    const std::string& text() const { return text_; }
    void setText(std::string text);

    // Pale yellow up to 10.9, light grey later; the text centred in the standard text colour.
    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;

private:
    platform::Font font_ = platform::Font::system(11);
    std::string text_;
};
