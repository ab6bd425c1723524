#pragma once

#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

// A text field that acts as a link-like button: its text shows a rest colour (the text colour
// lightened by 0.15 towards white) and the text colour itself while the pointer is over it; a
// release, wherever the pointer is, sends the action. Its text cannot be selected or edited by
// clicking. The two colours exist once setTextColor has been called.
//
// The action is a selector that the target answers by name (Object::actionNamed), sent with no
// argument; without a target, the action an interface file connected (Object::setAction) is
// sent instead. The button does not keep its target alive: a target that has gone takes nothing.
class VXTextFieldButton : public platform::TextField {
public:
    static constexpr double kRestHighlight = 0.15;

    explicit VXTextFieldButton(platform::Rect frame = {});

    // Not owned: null once the target has gone.
    std::shared_ptr<platform::Object> target() const { return target_.lock(); }
    void setTarget(std::weak_ptr<platform::Object> target) { target_ = std::move(target); }
    const std::string& action() const { return action_; }
    void setAction(std::string selector) { action_ = std::move(selector); }
    bool setAction(Action action) override { return platform::TextField::setAction(std::move(action)); }
    bool isMouseIn() const { return mouseIn_; }

    void setTextColor(platform::Color color) override;
    void updateTrackingAreas() override;
    void mouseEntered(const platform::Event& event) override;
    void mouseExited(const platform::Event& event) override;
    void mouseDown(const platform::Event& event) override;
    void mouseDragged(const platform::Event&) override {}
    void mouseUp(const platform::Event& event) override;

private:
    // Both initialisers' shared part.
    void doinit();
    void showColor(const std::optional<platform::Color>& color);

    std::weak_ptr<platform::Object> target_;
    std::string action_;
    bool mouseIn_ = false;
    std::optional<platform::Color> baseColor_;
    std::optional<platform::Color> hliteColor_;
};
