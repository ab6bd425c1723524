#pragma once

#include "platform/foundation/ArrayController.h"
#include "platform/ui/TextFieldCell.h"
#include "platform/ui/View.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

// A one-column table of an array controller's arranged objects: each row shows the value under
// the column key of its element (the element itself when it is no dictionary) through the
// table's cell, rows striped, the selected row highlighted. A press selects the row under it.
//
// Interface files: "columnKey", "rowHeight", "emptyText" (shown in an empty table); the outlet
// "content" names the array controller. Main thread only.
class TableView : public View {
public:
    explicit TableView(Rect frame = {});

    bool isFlipped() const override { return true; }
    ArrayController* arrayController() const { return controller_.get(); }
    void setArrayController(std::shared_ptr<ArrayController> controller);
    const std::string& columnKey() const { return columnKey_; }
    void setColumnKey(std::string key);
    double rowHeight() const { return rowHeight_; }
    TextFieldCell& cell() const { return *cell_; }
    // The cell that draws the rows (each row draws a copy holding its value).
    void setCell(std::unique_ptr<TextFieldCell> cell);

    size_t numberOfRows() const;
    Rect rectOfRow(size_t row) const;
    std::optional<size_t> rowAtPoint(Point point) const;
    // The value a row shows.
    Value valueForRow(size_t row) const;
    // The cell as it draws the row: a copy with the row's value.
    std::unique_ptr<TextFieldCell> preparedCellAtRow(size_t row) const;

    void drawRect(Graphics& g, const Rect& dirtyRect) override;
    void mouseDown(const Event& event) override;
    bool mouseDownCanMoveWindow() const override { return false; }

    bool setProperty(std::string_view key, const Value& value) override;
    bool setOutlet(std::string_view name, std::shared_ptr<Object> object) override;

private:
    std::shared_ptr<ArrayController> controller_;
    std::string columnKey_;
    double rowHeight_ = 20;
    std::string emptyText_;
    std::unique_ptr<TextFieldCell> cell_ = std::make_unique<TextFieldCell>();
    Observation contentObservation_;
    Observation selectionObservation_;
};

}  // namespace platform
