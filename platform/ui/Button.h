#pragma once

#include "platform/ui/ButtonCell.h"
#include "platform/ui/Control.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// A push or toggle button: a control whose cell is a ButtonCell (or a subclass, handed to the
// constructor, as a button class names its cell class). Interface files also set "title",
// "state" ("value" is the state too) and "buttonType" (the toolkit's number: 3 is a check box);
// "state" and "value" are observable. Tab reaches an enabled button (KeyViewLoop) and Space clicks
// the one that has the focus.
class Button : public Control {
public:
    explicit Button(Rect frame = {});
    explicit Button(std::unique_ptr<ButtonCell> cell, Rect frame = {});

    ButtonCell& cell() const { return static_cast<ButtonCell&>(Control::cell()); }

    const std::string& title() const { return cell().title(); }
    virtual void setTitle(std::string title);
    const std::optional<Image>& image() const { return cell().image(); }
    virtual void setImage(std::optional<Image> image);
    void setAlternateImage(std::optional<Image> image);
    int state() const { return cell().state(); }
    void setState(int state) { setObjectValue(state); }
    void setButtonType(ButtonCell::ButtonType type) { cell().setButtonType(type); }
    bool isBordered() const { return cell().isBordered(); }
    void setBordered(bool bordered);
    void setImagePosition(ButtonCell::ImagePosition position);

    // An enabled button is a stop of its window's key view loop; with the focus it shows a ring,
    // and Space clicks it.
    bool canBecomeKeyView() const override { return isEnabled(); }
    void keyDown(const Event& event) override;
    void drawRect(Graphics& g, const Rect& dirtyRect) override;

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;

protected:
    // A check box writes a boolean, also to a setting that has no value yet.
    Value boundValueOfState(int state, const Value& current) const override;

private:
    bool hasKeyFocus() const;
};

}  // namespace platform
