#pragma once

#include "platform/foundation/Object.h"
#include "platform/foundation/Value.h"

#include <optional>

namespace platform {

// Holds an array for the views that show and edit it: its content comes from the bound
// "contentArray" (a setting, usually) and every change made through the controller is written
// back there, so that the content and its source stay one. One element may be selected.
//
// Observable: "arrangedObjects", "selectionIndex" and "canRemove". Actions: "remove:" (the
// selected element). A bound value that is not an array counts as empty. Main thread only.
class ArrayController : public Object {
public:
    ArrayController();

    const Array& arrangedObjects() const { return content_; }
    std::optional<size_t> selectionIndex() const { return selection_; }
    // Nothing is selected for an index out of range.
    void setSelectionIndex(std::optional<size_t> index);
    bool canRemove() const { return selection_.has_value(); }
    bool contains(const Value& object) const;

    // Appends the object (and selects it); written back to the source.
    void addObject(Value object);
    void removeObjectAtArrangedObjectIndex(size_t index);
    void remove();

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;
    Action actionNamed(std::string_view selector) override;

private:
    void setContent(Array content);
    void writeBack();

    Array content_;
    std::optional<size_t> selection_;
};

}  // namespace platform
