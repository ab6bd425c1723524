#pragma once

#include "platform/foundation/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// One item of a toolbar: an identifier, a label under an image, a tag and an action sent with
// the item as sender when the user clicks it. It shows as a borderless button that the toolbar
// lays out. Main thread only.
class ToolbarItem : public Object {
public:
    explicit ToolbarItem(std::string itemIdentifier);

    const std::string& itemIdentifier() const { return identifier_; }
    const std::string& label() const { return button_->title(); }
    void setLabel(std::string label);
    const std::optional<Image>& image() const { return button_->image(); }
    void setImage(std::optional<Image> image);
    int64_t tag() const { return button_->tag(); }
    void setTag(int64_t tag) { button_->setTag(tag); }
    const std::string& toolTip() const { return toolTip_; }
    void setToolTip(std::string tip) { toolTip_ = std::move(tip); }
    // The flexible space the toolbar makes itself: it takes the width the other items leave.
    bool isFlexibleSpace() const;
    bool setAction(Action action) override;
    const Action& action() const { return action_; }

    // The button that shows the item; shown pressed while the item is selected.
    const std::shared_ptr<Button>& view() const { return button_; }
    // The width the label and the image need, with a margin on each side of the label.
    double width() const;
    // The label's own width, in the font it is drawn with.
    double labelWidth() const;

private:
    std::string identifier_;
    std::shared_ptr<Button> button_;
    std::string toolTip_;
    Action action_;
};

}  // namespace platform
