#pragma once

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"
#include "platform/ui/Graphics.h"

#include <string>

namespace platform {

// A field of text: its string drawn in its font and colour, from the top of its bounds, wrapped
// at their width (a 2-point margin left and right). A selectable (or editable) field selects its
// whole text on a press and becomes its window's first responder; any other field passes its
// presses on, as a label does. Typing into an editable field is not modelled.
//
// Interface files and bindings reach it by name: "stringValue" (also "value"), "editable",
// "selectable", "fontSize", "bold", "alignment" ("left", "center", "right"), "textColor" (a grey
// level or a colour) and the control's own names; "stringValue" is observable. Main thread only.
class TextField : public Control {
public:
    static constexpr double kTextMargin = 2;

    explicit TextField(Rect frame = {});

    const std::string& stringValue() const { return cell().title(); }
    void setStringValue(std::string text);
    const Font& font() const { return cell().font(); }
    void setFont(Font font);
    Color textColor() const { return textColor_; }
    virtual void setTextColor(Color color);
    TextAlignment alignment() const { return alignment_; }
    void setAlignment(TextAlignment alignment);
    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool draws);
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color);
    bool isEditable() const { return editable_; }
    void setEditable(bool editable) { editable_ = editable; }
    // Editable fields are selectable too.
    bool isSelectable() const { return selectable_ || editable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    // Whether a press selected the text (a later change of the string drops the selection).
    bool hasSelectedText() const { return selected_; }

    Value objectValue() const override { return stringValue(); }
    void setObjectValue(const Value& value) override;

    void drawRect(Graphics& g, const Rect& dirtyRect) override;
    void mouseDown(const Event& event) override;
    void mouseDragged(const Event& event) override;
    void mouseUp(const Event& event) override;
    bool acceptsFirstResponder() const override { return isSelectable(); }

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;

    Color textColor_ = Color::black();
    Color backgroundColor_ = Color::white(1);
    TextAlignment alignment_ = TextAlignment::left;
    bool drawsBackground_ = false;
    bool editable_ = false;
    bool selectable_ = false;
    bool selected_ = false;
};

}  // namespace platform
