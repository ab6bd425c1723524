#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Shows one item view per element of its content, made by its item prototype, in rows from the
// top left, as many columns as the width holds. Setting the content makes the items anew.
//
// Interface files: "itemSize" ([width, height]); the prototype is set by the owner in code.
// Main thread only.
class CollectionView : public View {
public:
    // Makes the view of one item for its represented object.
    using ItemPrototype = std::function<std::shared_ptr<View>(const Value& representedObject, size_t index)>;

    using View::View;

    bool isFlipped() const override { return true; }
    Size itemSize() const { return itemSize_; }
    void setItemSize(Size size);
    void setItemPrototype(ItemPrototype prototype) { prototype_ = std::move(prototype); }

    const Array& content() const { return content_; }
    void setContent(Array content);
    // Null when out of range.
    View* itemViewAtIndex(size_t index) const;
    size_t numberOfItems() const { return items_.size(); }

    bool setProperty(std::string_view key, const Value& value) override;

private:
    void layOut();

    Size itemSize_{200, 30};
    ItemPrototype prototype_;
    Array content_;
    std::vector<std::shared_ptr<View>> items_;
};

}  // namespace platform
