#pragma once

#include "platform/foundation/Object.h"
#include "platform/ui/Window.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Owns one window and shows and closes it. The window is given (setWindow) or comes from an
// interface file named at construction, loaded on first use with the controller as owner (the
// file connects the "window" outlet); the file's top-level objects live as long as the
// controller. Main thread only.
class WindowController : public Object {
public:
    WindowController() = default;
    explicit WindowController(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    ~WindowController() override;

    // The window, loading the interface file first if there is one; null when it cannot be
    // loaded (logged) or none was given.
    Window* window();
    void setWindow(std::shared_ptr<Window> window);
    bool isWindowLoaded() const { return window_ != nullptr; }

    // Orders the window front and makes it key (when it can be).
    virtual void showWindow();
    void close();

    bool setOutlet(std::string_view name, std::shared_ptr<Object> object) override;
    Object::Action actionNamed(std::string_view selector) override;

protected:
    // After the window came from the interface file.
    virtual void windowDidLoad() {}

private:
    std::string interfaceName_;
    bool loadTried_ = false;
    std::shared_ptr<Window> window_;
    std::vector<std::shared_ptr<Object>> topLevelObjects_;
};

}  // namespace platform
