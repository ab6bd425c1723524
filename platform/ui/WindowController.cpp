#include "platform/ui/WindowController.h"

#include "platform/foundation/SystemLog.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/InterfaceLoader.h"

namespace platform {

WindowController::~WindowController() = default;

Window* WindowController::window() {
    platform::assertMainThread();
    if (!window_ && !interfaceName_.empty() && !loadTried_) {
        loadTried_ = true;
        auto loaded = InterfaceLoader::loadNamed(interfaceName_, *this);
        if (!loaded) {
            SystemLog::write(SystemLog::Level::Error, "WindowController: " + loaded.error().message);
            return nullptr;
        }
        topLevelObjects_ = std::move(loaded.value());
        if (window_) windowDidLoad();
    }
    return window_.get();
}

void WindowController::setWindow(std::shared_ptr<Window> window) { window_ = std::move(window); }

void WindowController::showWindow() {
    platform::assertMainThread();
    Window* shown = window();
    if (!shown) return;
    shown->orderFront();
    shown->makeKeyWindow();
}

void WindowController::close() {
    platform::assertMainThread();
    if (window_) window_->close();
}

bool WindowController::setOutlet(std::string_view name, std::shared_ptr<Object> object) {
    platform::assertMainThread();
    if (name != "window") return Object::setOutlet(name, std::move(object));
    auto window = std::dynamic_pointer_cast<Window>(object);
    if (!window) return false;
    window_ = std::move(window);
    return true;
}

Object::Action WindowController::actionNamed(std::string_view selector) {
    platform::assertMainThread();
    if (selector == "showWindow:") return [this](Object*) { showWindow(); };
    if (selector == "close:" || selector == "performClose:")
        return [this](Object*) {
            if (window_) window_->performClose();
        };
    return Object::actionNamed(selector);
}

}  // namespace platform
