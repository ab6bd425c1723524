#include "platform/sim/SimApplicationWindow.h"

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
    g.drawString(title(), Rect(8, 4, all.width() - 16, kTitleStripHeight - 4), titleFont,
                 Color::white(0.15), TextAlignment::center);

    const Font labelFont = Font::system(11);
    for (const LabelledBox& box : labelledBoxes()) {
        BezierPath outline = BezierPath::roundedRect(box.frame.insetBy(0.5, 0.5), 4, 4);
        g.setFillColor(Color{0.86, 0.91, 0.98, 1});
        g.fill(outline);
        g.setStrokeColor(Color{0.35, 0.45, 0.62, 1});
        g.stroke(outline);
        Size text = Graphics::sizeOfString(box.label, labelFont, box.frame.width() - 6);
        Rect labelRect(box.frame.minX() + 3, box.frame.midY() - text.height / 2,
                       box.frame.width() - 6, text.height);
        g.drawString(box.label, labelRect, labelFont, Color{0.1, 0.15, 0.3, 1},
                     TextAlignment::center);
    }
    g.setStrokeColor(Color::white(0.55));
    g.stroke(BezierPath::rect(all.insetBy(0.5, 0.5)));
}

}  // namespace platform::sim
