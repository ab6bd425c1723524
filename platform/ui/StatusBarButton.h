#pragma once

#include "platform/events/EventTypes.h"
#include "platform/ui/Image.h"

#include <functional>
#include <optional>

namespace platform {

// The button of a status item: an image (a template image takes the bar's colours), a dimmed
// look, highlighting while pressed, and an action sent on the mouse events of its mask (left
// mouse up by default). Main thread only.
class StatusBarButton {
public:
    using Action = std::function<void(StatusBarButton& sender)>;

    const std::optional<Image>& image() const { return image_; }
    void setImage(std::optional<Image> image) {
        image_ = std::move(image);
        changed();
    }
    bool imageIsTemplate() const { return template_; }
    void setImageIsTemplate(bool isTemplate) {
        template_ = isTemplate;
        changed();
    }
    bool appearsDisabled() const { return appearsDisabled_; }
    void setAppearsDisabled(bool disabled) {
        appearsDisabled_ = disabled;
        changed();
    }

    void setAction(Action action) { action_ = std::move(action); }
    bool hasAction() const { return static_cast<bool>(action_); }
    EventMask actionMask() const { return actionMask_; }
    // The mouse events that send the action.
    void sendActionOn(EventMask mask) { actionMask_ = mask; }
    // Sends the action, when there is one (the action may replace or drop it meanwhile).
    void performAction();

    bool isHighlighted() const { return highlighted_; }
    void highlight(bool on) {
        highlighted_ = on;
        changed();
    }
    // Told whenever the button's look changes (its item, to show it again).
    void setLookObserver(std::function<void()> observer) { lookObserver_ = std::move(observer); }

private:
    void changed() const {
        if (lookObserver_) lookObserver_();
    }

    std::optional<Image> image_;
    bool template_ = false;
    bool appearsDisabled_ = false;
    Action action_;
    EventMask actionMask_ = eventMaskBit(kEventLeftMouseUp);
    bool highlighted_ = false;
    std::function<void()> lookObserver_;
};

}  // namespace platform
