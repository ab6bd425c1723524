#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <string>

namespace platform {

// A plain container: its subviews inside a thin rounded border, with an optional title above
// them at the top left. Subclasses that draw a look of their own replace drawRect.
//
// Interface files: "title"; items are subviews.
class Box : public View {
public:
    static constexpr double kCornerRadius = 5;

    using View::View;

    const std::string& title() const { return title_; }
    void setTitle(std::string title);
    Color borderColor() const { return borderColor_; }
    void setBorderColor(Color color);

    void drawRect(Graphics& g, const Rect& dirtyRect) override;

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;

private:
    std::string title_;
    Color borderColor_ = Color::black().withAlpha(0.2);
};

}  // namespace platform
