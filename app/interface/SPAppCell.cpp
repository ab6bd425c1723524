#include "app/interface/SPAppCell.h"

#include "app/interface/SPAppNameFormatter.h"
#include "app/interface/SPApplicationLookup.h"

SPAppCell::SPAppCell() { setFormatter(std::make_shared<SPAppNameFormatter>()); }

void SPAppCell::setImageForCurrentObject() { setImage(SPApplicationLookup::icon(objectValue())); }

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
