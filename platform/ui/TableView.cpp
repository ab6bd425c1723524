#include "platform/ui/TableView.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Graphics.h"

#include <cmath>

namespace platform {

TableView::TableView(Rect frame) : View(frame) {}

void TableView::setArrayController(std::shared_ptr<ArrayController> controller) {
    platform::assertMainThread();
    controller_ = std::move(controller);
    contentObservation_ = {};
    selectionObservation_ = {};
    if (controller_) {
        contentObservation_ = controller_->observe("arrangedObjects", [this](const Change&) { setNeedsDisplay(); });
        selectionObservation_ = controller_->observe("selectionIndex", [this](const Change&) { setNeedsDisplay(); });
    }
    setNeedsDisplay();
}

void TableView::setColumnKey(std::string key) {
    platform::assertMainThread();
    columnKey_ = std::move(key);
    setNeedsDisplay();
}

void TableView::setCell(std::unique_ptr<TextFieldCell> cell) {
    platform::assertMainThread();
    if (cell) cell_ = std::move(cell);
    setNeedsDisplay();
}

size_t TableView::numberOfRows() const { return controller_ ? controller_->arrangedObjects().size() : 0; }

Rect TableView::rectOfRow(size_t row) const {
    platform::assertMainThread();
    return Rect(0, static_cast<double>(row) * rowHeight_, bounds().width(), rowHeight_);
}

std::optional<size_t> TableView::rowAtPoint(Point point) const {
    platform::assertMainThread();
    if (point.y < 0 || point.x < 0 || point.x > bounds().width()) return std::nullopt;
    const auto row = static_cast<size_t>(std::floor(point.y / rowHeight_));
    return row < numberOfRows() ? std::optional<size_t>(row) : std::nullopt;
}

Value TableView::valueForRow(size_t row) const {
    platform::assertMainThread();
    if (row >= numberOfRows()) return {};
    const Value& element = controller_->arrangedObjects()[row];
    if (columnKey_.empty() || !element.isDictionary()) return element;
    const Value* value = element.find(columnKey_);
    return value ? *value : Value();
}

std::unique_ptr<TextFieldCell> TableView::preparedCellAtRow(size_t row) const {
    platform::assertMainThread();
    std::unique_ptr<TextFieldCell> cell = cell_->clone();
    cell->setObjectValue(valueForRow(row));
    return cell;
}

void TableView::drawRect(Graphics& g, const Rect&) {
    platform::assertMainThread();
    const Rect b = bounds();
    g.saveGraphicsState();
    g.setFillColor(Color::white(1));
    g.fillRect(b);
    const std::optional<size_t> selected = controller_ ? controller_->selectionIndex() : std::nullopt;
    const size_t rows = numberOfRows();
    for (size_t row = 0; row < rows; ++row) {
        const Rect r = rectOfRow(row);
        if (selected == row) {
            g.setFillColor(Color{0.16, 0.45, 0.92, 1}.highlightWithLevel(0.7));
            g.fillRect(r);
        } else if (row % 2 == 1) {
            g.setFillColor(Color::white(0.96));
            g.fillRect(r);
        }
        preparedCellAtRow(row)->drawWithFrame(g, r.insetBy(4, 0), *this);
    }
    if (rows == 0 && !emptyText_.empty()) {
        const Font font = Font::system(12);
        const Size size = Graphics::sizeOfString(emptyText_, font);
        g.drawString(emptyText_,
                     Point{std::round((b.width() - size.width) / 2), std::round((b.height() - size.height) / 2)}, font,
                     Color::white(0.55));
    }
    g.setStrokeColor(Color::white(0.7));
    g.setLineWidth(1);
    g.stroke(BezierPath::rect(b.insetBy(0.5, 0.5)));
    g.restoreGraphicsState();
}

void TableView::mouseDown(const Event& event) {
    platform::assertMainThread();
    if (controller_) controller_->setSelectionIndex(rowAtPoint(locationOfEvent(event)));
}

bool TableView::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "columnKey" || key == "emptyText") {
        if (!value.isString()) return false;
        if (key == "columnKey") setColumnKey(*value.asString());
        else emptyText_ = *value.asString();
        return true;
    }
    if (key == "rowHeight") {
        std::optional<double> height = value.isNumber() ? value.doubleValue() : std::nullopt;
        if (!height || !(*height >= 1)) return false;
        rowHeight_ = *height;
        return true;
    }
    return View::setProperty(key, value);
}

bool TableView::setOutlet(std::string_view name, std::shared_ptr<Object> object) {
    platform::assertMainThread();
    if (name == "content") {
        auto controller = std::dynamic_pointer_cast<ArrayController>(object);
        if (!controller) return false;
        setArrayController(std::move(controller));
        return true;
    }
    return View::setOutlet(name, object);
}

}  // namespace platform
