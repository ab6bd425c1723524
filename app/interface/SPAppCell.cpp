#include "app/interface/SPAppCell.h"

#include "app/interface/SPAppNameFormatter.h"
#include "app/interface/SPApplicationLookup.h"

#include "platform/ui/Image.h"

SPAppCell::SPAppCell() { setFormatter(std::make_shared<SPAppNameFormatter>()); }

// An application that is no longer installed shows no icon, but keeps an icon's room (an image
// without pixels), so that its "Unknown: …" text lines up with the other rows' names.
void SPAppCell::setImageForCurrentObject() {
    const platform::Value& value = objectValue();
    std::optional<platform::Image> icon = SPApplicationLookup::icon(value);
    if (const std::string* identifier = value.asString(); !icon && identifier && !identifier->empty())
        icon = platform::Image(platform::Size{16, 16});
    setImage(std::move(icon));
}

void SPAppCell::drawWithFrame(platform::Graphics& g, const platform::Rect& frame, platform::View& controlView) {
    setImageForCurrentObject();
    SPImageAndTextCell::drawWithFrame(g, frame, controlView);
}

void SPAppCell::editWithFrame(const platform::Rect& frame, platform::View& controlView) {
    setImage(std::nullopt);
    SPImageAndTextCell::editWithFrame(frame, controlView);
}

void SPAppCell::selectWithFrame(const platform::Rect& frame, platform::View& controlView, size_t start, size_t length) {
    setImage(std::nullopt);
    SPImageAndTextCell::selectWithFrame(frame, controlView, start, length);
}

std::unique_ptr<platform::TextFieldCell> SPAppCell::clone() const {
    auto copy = std::make_unique<SPAppCell>();
    copySettingsTo(*copy);
    copy->setImage(image());
    return copy;
}
