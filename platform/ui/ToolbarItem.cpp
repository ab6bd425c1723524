#include "platform/ui/ToolbarItem.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Toolbar.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
constexpr double kMinimumWidth = 64;
// Room on each side of the label, so that labels of neighbours stand apart and the selected
// item's tile (its frame) ends well clear of the next label.
constexpr double kLabelMargin = 8;
}  // namespace

ToolbarItem::ToolbarItem(std::string itemIdentifier)
    : identifier_(std::move(itemIdentifier)), button_(std::make_shared<Button>()) {
    button_->setButtonType(ButtonCell::ButtonType::onOff);
    button_->cell().setBezelStyle(ButtonCell::kBezelTexturedSquare);
    button_->setImagePosition(ButtonCell::ImagePosition::imageAbove);
    button_->setBordered(false);
}

void ToolbarItem::setLabel(std::string label) { button_->setTitle(std::move(label)); }

void ToolbarItem::setImage(std::optional<Image> image) { button_->setImage(std::move(image)); }

bool ToolbarItem::setAction(Action action) {
    platform::assertMainThread();
    action_ = std::move(action);
    return true;
}

bool ToolbarItem::isFlexibleSpace() const { return identifier_ == Toolbar::kFlexibleSpaceItemIdentifier; }

double ToolbarItem::width() const {
    platform::assertMainThread();
    if (isFlexibleSpace()) return 0;
    return std::max(kMinimumWidth, std::ceil(labelWidth()) + 2 * kLabelMargin);
}

double ToolbarItem::labelWidth() const {
    platform::assertMainThread();
    // Measured in the font the button draws its title with.
    return Graphics::sizeOfString(button_->title(), button_->cell().font()).width;
}

}  // namespace platform
