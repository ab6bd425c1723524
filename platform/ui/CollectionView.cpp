#include "platform/ui/CollectionView.h"

#include "platform/foundation/time/MainThread.h"

#include <algorithm>
#include <cmath>

namespace platform {

void CollectionView::setItemSize(Size size) {
    platform::assertMainThread();
    itemSize_ = Size{std::max(1.0, size.width), std::max(1.0, size.height)};
    layOut();
}

void CollectionView::setContent(Array content) {
    platform::assertMainThread();
    for (const auto& item : items_) item->removeFromSuperview();
    items_.clear();
    content_ = std::move(content);
    if (prototype_)
        for (size_t i = 0; i < content_.size(); ++i)
            if (std::shared_ptr<View> item = prototype_(content_[i], i)) {
                addSubview(item);
                items_.push_back(std::move(item));
            }
    layOut();
}

View* CollectionView::itemViewAtIndex(size_t index) const {
    platform::assertMainThread();
    return index < items_.size() ? items_[index].get() : nullptr;
}

void CollectionView::layOut() {
    const size_t columns = std::max<size_t>(1, static_cast<size_t>(std::floor(frame().width() / itemSize_.width)));
    for (size_t i = 0; i < items_.size(); ++i)
        items_[i]->setFrame(Rect(static_cast<double>(i % columns) * itemSize_.width,
                                 static_cast<double>(i / columns) * itemSize_.height, itemSize_.width,
                                 itemSize_.height));
    setNeedsDisplay();
}

bool CollectionView::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "itemSize") {
        const Array* size = value.asArray();
        if (!size || size->size() != 2 || !(*size)[0].isNumber() || !(*size)[1].isNumber()) return false;
        setItemSize(Size{*(*size)[0].doubleValue(), *(*size)[1].doubleValue()});
        return true;
    }
    if (key == "frame") {
        if (!View::setProperty(key, value)) return false;
        layOut();
        return true;
    }
    return View::setProperty(key, value);
}

}  // namespace platform
