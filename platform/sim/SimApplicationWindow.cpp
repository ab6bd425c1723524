#include "platform/sim/SimApplicationWindow.h"

#include "platform/access/AXNames.h"
#include "platform/sim/SimAccessibleApplication.h"
#include "platform/sim/SimElement.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/View.h"

namespace platform::sim {

SimApplicationWindow::SimApplicationWindow(ProcessID ownerPid, std::string title, Rect frame,
                                           std::vector<LabelledBox> boxes)
    : Window(frame, ownerPid), boxes_(std::move(boxes)) {
    setTitle(std::move(title));
    setBackgroundColor(Color::white(0.97));
    auto view = std::make_shared<View>();
    view->setFlipped(true);
    view->setDrawCallback([this](View&, Graphics& g, const Rect&) { draw(g); });
    setContentView(std::move(view));
}

namespace {

std::string stringAttribute(const SimElement& element, std::string_view name) {
    std::optional<AXAttributeValue> value = element.attribute(name);
    const std::string* text = value ? value->asString() : nullptr;
    return text ? *text : std::string();
}

// A button shows its title, a text its value; an element with neither shows its role unless
// its children show what it holds.
std::string labelOf(const SimElement& element) {
    for (std::string_view name : {ax::kTitle, ax::kValue, "AXDescription"})
        if (std::string text = stringAttribute(element, name); !text.empty()) return text;
    return element.children().empty() ? stringAttribute(element, ax::kRole) : std::string();
}

Rect screenFrameOf(const SimElement& window, double screenHeight) {
    Rect frame = window.frame().value_or(Rect());
    return Rect(frame.minX(), screenHeight - frame.maxY(), frame.width(), frame.height());
}

}  // namespace

SimApplicationWindow::SimApplicationWindow(const SimElement& window, double screenHeight)
    : SimApplicationWindow(window.application().pid(), stringAttribute(window, ax::kTitle),
                           screenFrameOf(window, screenHeight)) {
    element_ = &window;
    screenHeight_ = screenHeight;
}

void SimApplicationWindow::followElement() {
    if (!element_) return;
    setTitle(stringAttribute(*element_, ax::kTitle));
    setFrame(screenFrameOf(*element_, screenHeight_));
    display();
}

std::vector<LabelledBox> SimApplicationWindow::labelledBoxes() const {
    if (!element_) return boxes_;
    std::vector<LabelledBox> boxes;
    addBoxesBelow(*element_, element_->frame().value_or(Rect()).origin, boxes);
    return boxes;
}

void SimApplicationWindow::addBoxesBelow(const SimElement& element, Point origin,
                                         std::vector<LabelledBox>& boxes) const {
    for (const SimElement* child : element.children()) {
        if (std::optional<Rect> frame = child->frame())
            boxes.push_back({labelOf(*child), Rect(frame->minX() - origin.x, frame->minY() - origin.y, frame->width(),
                                                   frame->height())});
        addBoxesBelow(*child, origin, boxes);
    }
}

void SimApplicationWindow::setBoxes(std::vector<LabelledBox> boxes) {
    boxes_ = std::move(boxes);
    if (contentView()) contentView()->setNeedsDisplay();
}

void SimApplicationWindow::draw(Graphics& g) const {
    const Rect all(Point{}, frame().size);
    const Rect strip(0, 0, all.width(), kTitleStripHeight);
    g.drawLinearGradient(Gradient(Color::white(0.93), Color::white(0.82)), strip, -90);
    g.setColor(Color::white(0.6));
    g.strokeLine({0, kTitleStripHeight - 0.5}, {all.width(), kTitleStripHeight - 0.5});
    const Font titleFont = Font::system(12);
    g.drawString(title(), Rect(8, 4, all.width() - 16, kTitleStripHeight - 4), titleFont, Color::white(0.15),
                 TextAlignment::center);

    const Font labelFont = Font::system(11);
    for (const LabelledBox& box : labelledBoxes()) {
        BezierPath outline = BezierPath::roundedRect(box.frame.insetBy(0.5, 0.5), 4, 4);
        g.setFillColor(Color{0.86, 0.91, 0.98, 1});
        g.fill(outline);
        g.setStrokeColor(Color{0.35, 0.45, 0.62, 1});
        g.stroke(outline);
        Size text = Graphics::sizeOfString(box.label, labelFont, box.frame.width() - 6);
        Rect labelRect(box.frame.minX() + 3, box.frame.midY() - text.height / 2, box.frame.width() - 6, text.height);
        g.drawString(box.label, labelRect, labelFont, Color{0.1, 0.15, 0.3, 1}, TextAlignment::center);
    }
    g.setStrokeColor(Color::white(0.55));
    g.stroke(BezierPath::rect(all.insetBy(0.5, 0.5)));
}

}  // namespace platform::sim
