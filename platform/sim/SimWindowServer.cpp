#include "platform/sim/SimWindowServer.h"

#include "platform/sim/SimAccessibility.h"

#include "platform/foundation/Workspace.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/StatusBar.h"

#include <algorithm>
#include <cmath>

namespace platform::sim {

namespace {

Rect unionOf(const std::vector<Rect>& rects) {
    if (rects.empty()) return {};
    double x0 = rects[0].minX(), y0 = rects[0].minY(), x1 = rects[0].maxX(), y1 = rects[0].maxY();
    for (const Rect& r : rects) {
        x0 = std::min(x0, r.minX()), y0 = std::min(y0, r.minY());
        x1 = std::max(x1, r.maxX()), y1 = std::max(y1, r.maxY());
    }
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string menuBarOwnerName() {
    try {
        Workspace& workspace = Workspace::shared();
        if (auto app = workspace.runningApplication(workspace.menuBarOwningApplicationPid())) return app->localizedName;
    } catch (const std::logic_error&) {
    }
    return {};
}

}  // namespace

SimWindowServer::SimWindowServer() = default;

SimWindowServer::~SimWindowServer() {
    // The simulated windows leave first, so that none of them reaches back into a half-gone
    // server.
    std::vector<std::unique_ptr<SimApplicationWindow>> windows = std::move(applicationWindows_);
    for (auto& w : windows) windowWillClose(*w);
}

SimApplicationWindow& SimWindowServer::openWindow(ProcessID pid, std::string title, Rect frame,
                                                  std::vector<LabelledBox> boxes) {
    auto window = std::make_unique<SimApplicationWindow>(pid, std::move(title), frame, std::move(boxes));
    SimApplicationWindow& w = *window;
    applicationWindows_.push_back(std::move(window));
    w.orderFront();
    // Shown through this server even when another one is in force.
    if (WindowServer::sharedIfAny() != this) orderFront(w);
    return w;
}

void SimWindowServer::showAccessibilityWindows(const SimAccessibility& accessibility) {
    platform::assertMainThread();
    const std::vector<const SimElement*> elements = accessibility.windowElements();
    std::vector<std::unique_ptr<SimApplicationWindow>> closing;
    for (auto& w : applicationWindows_)
        if (w->element() && std::find(elements.begin(), elements.end(), w->element()) == elements.end())
            closing.push_back(std::move(w));
    std::erase(applicationWindows_, nullptr);
    for (auto& w : closing) windowWillClose(*w);

    const std::vector<Rect> screens = screenFrames();
    const double screenHeight = screens.empty() ? 0 : screens.front().height();
    // Back to front, so that the front one is ordered last.
    for (auto it = elements.rbegin(); it != elements.rend(); ++it) {
        auto found = std::find_if(applicationWindows_.begin(), applicationWindows_.end(),
                                  [&](const auto& w) { return w->element() == *it; });
        if (found == applicationWindows_.end()) {
            applicationWindows_.push_back(std::make_unique<SimApplicationWindow>(**it, screenHeight));
            found = std::prev(applicationWindows_.end());
        }
        (*found)->followElement();
        (*found)->orderFront();
        if (WindowServer::sharedIfAny() != this) orderFront(**found);
    }
}

void SimWindowServer::closeWindows(ProcessID pid) {
    std::vector<std::unique_ptr<SimApplicationWindow>> closing;
    for (auto& w : applicationWindows_)
        if (w->ownerPid() == pid) closing.push_back(std::move(w));
    std::erase(applicationWindows_, nullptr);
    for (auto& w : closing) windowWillClose(*w);
}

std::vector<SimApplicationWindow*> SimWindowServer::applicationWindows(ProcessID pid) const {
    std::vector<SimApplicationWindow*> found;
    for (const auto& w : applicationWindows_)
        if (w->ownerPid() == pid) found.push_back(w.get());
    return found;
}

void SimWindowServer::setPointerSource(PointerSource source) {
    MutexLock lock(mutex_);
    pointerSource_ = std::move(source);
}

void SimWindowServer::setPointerLocation(std::optional<Point> location) {
    setPointerSource([location] { return location; });
}

std::optional<Point> SimWindowServer::pointerLocation() const {
    PointerSource source;
    {
        MutexLock lock(mutex_);
        source = pointerSource_;
    }
    return source ? source() : std::nullopt;
}

void SimWindowServer::windowDidChange(const Window& window) { stack_.update(window); }

void SimWindowServer::orderFront(Window& window) { stack_.orderFront(window); }

void SimWindowServer::orderOut(const Window& window) { stack_.orderOut(window); }

void SimWindowServer::windowWillClose(const Window& window) { stack_.remove(window); }

void SimWindowServer::setKeyWindow(const Window* window) { stack_.setKeyWindow(window); }

const Window* SimWindowServer::keyWindow() const { return stack_.keyWindow(); }

std::vector<WindowInfo> SimWindowServer::windowList() const { return stack_.windowList(); }

std::optional<WindowInfo> SimWindowServer::windowAtPoint(Point screenPoint) const {
    return stack_.windowAtPoint(screenPoint);
}

std::vector<Rect> SimWindowServer::screenFrames() const {
    std::vector<Rect> frames;
    for (const Screen& s : ScreenList::current()) frames.push_back(s.frame);
    if (frames.empty()) frames.push_back(Rect(0, 0, 1440, 900));
    return frames;
}

void SimWindowServer::drawMenuBar(Graphics& g, const Rect& screen) const {
    Rect bar(screen.minX(), screen.maxY() - kMenuBarHeight, screen.width(), kMenuBarHeight);
    g.setFillColor(Color::white(0.96, 0.97));
    g.fillRect(bar);
    g.setColor(Color::white(0.7));
    g.strokeLine({bar.minX(), bar.minY() + 0.5}, {bar.maxX(), bar.minY() + 0.5});
    std::string owner = menuBarOwnerName();
    if (!owner.empty())
        g.drawString(owner, Point{bar.minX() + 14, bar.minY() + 4}, Font::system(13), Color::white(0.1));
    // The status items lie in the bar of the first screen, each drawing itself in its own bounds.
    for (const auto& item : StatusBar::system().items()) {
        const Rect frame = StatusBar::system().frameOfItem(*item);
        if (frame.isEmpty()) continue;
        g.saveGraphicsState();
        g.translate(frame.minX(), frame.minY());
        item->draw(g);
        g.restoreGraphicsState();
    }
}

Bitmap SimWindowServer::composite(const Rect& screenRect) const { return composite(screenRect, 1); }

Bitmap SimWindowServer::composite(const Rect& screenRect, double scale) const {
    Bitmap picture(std::clamp(static_cast<int>(std::ceil(screenRect.width() * scale)), 0, 32767),
                   std::clamp(static_cast<int>(std::ceil(screenRect.height() * scale)), 0, 32767));
    const std::vector<WindowStack::Entry> frontToBack = stack_.frontToBack();
    std::optional<Point> pointer = pointerLocation();
    Graphics g(picture, Graphics::Orientation::yUp, scale);
    g.translate(-screenRect.minX(), -screenRect.minY());
    g.setFillColor(Color::white(0.12));
    g.fillRect(screenRect);
    std::vector<Rect> screens = screenFrames();
    for (const Rect& screen : screens)
        g.drawLinearGradient(Gradient(Color{0.30, 0.42, 0.55, 1}, Color{0.55, 0.66, 0.76, 1}), screen, 90);

    bool menuBarDrawn = false;
    for (auto it = frontToBack.rbegin(); it != frontToBack.rend(); ++it) {
        if (!menuBarDrawn && it->info.level >= windowLevel(WindowLevelKey::mainMenu)) {
            drawMenuBar(g, screens.front());
            menuBarDrawn = true;
        }
        Window& window = *it->window;
        window.displayIfNeeded();
        g.saveGraphicsState();
        if (window.hasShadow()) g.setShadow(Window::kShadow);
        g.drawBitmap(window.surface(), window.frame(), window.alphaValue());
        g.restoreGraphicsState();
    }
    if (!menuBarDrawn) drawMenuBar(g, screens.front());

    if (pointer) {
        if (std::optional<Image> arrow = Image::named("CursorArrow")) {
            Size size = arrow->size();
            // The arrow's tip is its hot spot, one point in from its top left corner.
            g.drawImage(*arrow, Rect(pointer->x - 1, pointer->y + 1 - size.height, size.width, size.height));
        }
    }
    g.flush();
    return picture;
}

bool SimWindowServer::snapshot(const std::string& path) const {
    return composite(unionOf(screenFrames())).writePNG(path);
}

}  // namespace platform::sim
