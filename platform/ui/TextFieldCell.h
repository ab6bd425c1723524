#pragma once

#include "platform/foundation/Formatter.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Cell.h"
#include "platform/ui/Color.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// The cell of a text field or of a table column: an object value shown as text (through its
// formatter, when it has one), in its font and colour, centred vertically with a 2-point margin,
// over an optional background. Editing is modelled by where it happens: editWithFrame and
// selectWithFrame note the frame the field editor works in and the text it starts from.
// Cells are copied for each row that draws (clone). Main thread only.
class TextFieldCell : public Cell {
public:
    static constexpr double kTextMargin = 2;

    TextFieldCell() = default;

    const Value& objectValue() const { return objectValue_; }
    virtual void setObjectValue(Value value) { objectValue_ = std::move(value); }
    // The text shown: the formatter's, else the value's own text.
    std::string stringValue() const;
    const std::shared_ptr<Formatter>& formatter() const { return formatter_; }
    void setFormatter(std::shared_ptr<Formatter> formatter) { formatter_ = std::move(formatter); }
    bool drawsBackground() const { return drawsBackground_; }
    void setDrawsBackground(bool draws) { drawsBackground_ = draws; }
    Color backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(Color color) { backgroundColor_ = color; }
    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }

    // The text, centred vertically in the frame.
    void drawWithFrame(Graphics& g, const Rect& frame, View& controlView) override;
    // The text alone (no background).
    virtual void drawInteriorWithFrame(Graphics& g, const Rect& frame, View& controlView);
    // The size the text needs with its margins.
    virtual Size cellSize() const;

    // Editing begins in the frame (a click on the cell: event editing; a selection of a range).
    virtual void editWithFrame(const Rect& frame, View& controlView);
    virtual void selectWithFrame(const Rect& frame, View& controlView, size_t start, size_t length);
    void endEditing() { editingFrame_.reset(); }
    // Where the field editor works while editing, and what it starts from.
    const std::optional<Rect>& editingFrame() const { return editingFrame_; }
    std::string editingString() const;

    // A copy for another row: the same settings and value, its own editing state.
    virtual std::unique_ptr<TextFieldCell> clone() const;

protected:
    void copySettingsTo(TextFieldCell& copy) const;

private:
    Value objectValue_;
    std::shared_ptr<Formatter> formatter_;
    bool drawsBackground_ = false;
    Color backgroundColor_ = Color::white(1);
    Color textColor_ = Color::black();
    std::optional<Rect> editingFrame_;
};

}  // namespace platform
