#include "platform/ui/ToolbarItem.h"

#include "platform/foundation/MainThread.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Toolbar.h"

#include <algorithm>

namespace platform {

namespace {
constexpr double kMinimumWidth = 64;
constexpr double kLabelPadding = 16;
constexpr double kLabelFontSize = 11;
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
    const double label = Graphics::sizeOfString(button_->title(), Font::system(kLabelFontSize)).width;
    return std::max(kMinimumWidth, label + kLabelPadding);
}

}  // namespace platform
