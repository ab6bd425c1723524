#include "platform/ui/TitleBar.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

#include <cmath>

namespace platform {

namespace {
constexpr double kMarkDiameter = 12;

// Lays the title bar over the top of the content, flipped so that both keep to the top edge.
class TitledFrame : public View {
public:
    TitledFrame(std::shared_ptr<TitleBar> bar, std::shared_ptr<View> content) : View(Rect(0, 0, 0, TitleBar::kHeight)) {
        bar->setFrame(Rect(0, 0, 0, TitleBar::kHeight));
        bar->setAutoresizingMask(widthSizable);
        content->setFrame(Rect(0, TitleBar::kHeight, 0, 0));
        content->setAutoresizingMask(widthSizable | heightSizable);
        addSubview(std::move(bar));
        addSubview(std::move(content));
    }
    bool isFlipped() const override { return true; }
};
}  // namespace

TitleBar::TitleBar(Window& window) : View(Rect(0, 0, 0, kHeight)), window_(window) {
    // A plain button over the drawn mark: a press there closes rather than moves the window.
    closeButton_ = std::make_shared<Button>(closeMarkRect().insetBy(-2, -2));
    closeButton_->setBordered(false);
    closeButton_->setAction([this](Object*) { window_.performClose(); });
    addSubview(closeButton_);
}

std::shared_ptr<View> TitleBar::framed(Window& window, std::shared_ptr<View> content) {
    platform::assertMainThread();
    return std::make_shared<TitledFrame>(std::make_shared<TitleBar>(window), std::move(content));
}

Rect TitleBar::closeMarkRect() const {
    platform::assertMainThread();
    return Rect(8, std::round((bounds().height() - kMarkDiameter) / 2), kMarkDiameter, kMarkDiameter);
}

void TitleBar::drawRect(Graphics& g, const Rect&) {
    platform::assertMainThread();
    const Rect b = bounds();
    g.saveGraphicsState();
    g.drawLinearGradient(Gradient(Color::white(0.93), Color::white(0.84)), b, 270);
    g.setStrokeColor(Color::white(0.7));
    g.setLineWidth(1);
    g.strokeLine(Point{0, 0.5}, Point{b.width(), 0.5});
    // Close, then the two marks it stands beside, as a titled window shows them.
    const Color marks[] = {{0.99, 0.37, 0.34, 1}, {0.99, 0.74, 0.18, 1}, {0.16, 0.79, 0.25, 1}};
    Rect mark = closeMarkRect();
    for (const Color& colour : marks) {
        g.setFillColor(colour);
        g.fill(BezierPath::ovalInRect(mark));
        g.setStrokeColor(colour.shadowWithLevel(0.25));
        g.stroke(BezierPath::ovalInRect(mark.insetBy(0.5, 0.5)));
        mark.origin.x += kMarkDiameter + 8;
    }
    const Font font = Font::system(13);
    const std::string& title = window_.title();
    const Size size = Graphics::sizeOfString(title, font);
    g.drawString(title, Point{std::round((b.width() - size.width) / 2), std::round((b.height() - size.height) / 2)},
                 font, Color::white(0.2));
    g.restoreGraphicsState();
}

}  // namespace platform
