#include "platform/sim/SimProgramWindows.h"

#include "platform/foundation/time/MainThread.h"
#include "platform/sim/SimWindowServer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TitleBar.h"
#include "platform/ui/Window.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace platform::sim {

namespace {

// A class's name, without its namespace.
std::string className(const std::type_info& type) {
    const char* mangled = type.name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : mangled;
    if (const size_t colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    return name;
}

// The window's own class, or, for a plain window, the class of what it shows.
std::string kindOf(const Window& window) {
    const auto content = window.contentView();
    if (typeid(window) == typeid(Window) && content) return className(typeid(*content));
    return className(typeid(window));
}

std::string nameOf(const Button& button) { return SimProgramWindows::buttonName(button); }

bool isNamed(const Button& button, const std::string& name) { return !name.empty() && nameOf(button) == name; }

void collectButtonNames(const View& view, std::vector<std::string>& names) {
    if (view.isHidden()) return;
    if (auto* button = dynamic_cast<const Button*>(&view); button && button->isEnabled()) {
        const std::string name = nameOf(*button);
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
    for (const std::shared_ptr<View>& subview : view.subviews()) collectButtonNames(*subview, names);
}

Button* buttonTitled(View& view, const std::string& title) {
    if (view.isHidden()) return nullptr;
    if (auto* button = dynamic_cast<Button*>(&view); button && button->isEnabled() && isNamed(*button, title))
        return button;
    for (const std::shared_ptr<View>& subview : view.subviews())
        if (Button* found = buttonTitled(*subview, title)) return found;
    return nullptr;
}

}  // namespace

std::string SimProgramWindows::buttonName(const Button& button) {
    if (!button.title().empty()) return button.title();
    if (button.image()) return button.image()->name();
    auto* titleBar = dynamic_cast<const TitleBar*>(button.superview());
    return titleBar && &titleBar->closeButton() == &button ? "close" : std::string();
}

std::vector<SimProgramWindows::Shown> SimProgramWindows::shownWindows() const {
    platform::assertMainThread();
    std::vector<Shown> windows;
    for (const WindowInfo& info : windowServer_.windowList()) {
        if (info.ownerPid != programPid_ || info.alpha <= 0) continue;
        Window* window = Window::withNumber(info.number);
        if (!window) continue;
        windows.push_back({!info.title.empty() ? info.title : kindOf(*window), window, info});
    }
    return windows;
}

std::vector<std::string> SimProgramWindows::shown() const {
    std::vector<std::string> names;
    for (const Shown& shown : shownWindows()) names.push_back(shown.name);
    return names;
}

bool SimProgramWindows::pressButton(const std::string& title) const {
    for (const Shown& shown : shownWindows()) {
        View* content = shown.window->contentView();
        if (Button* button = content ? buttonTitled(*content, title) : nullptr) {
            button->performClick();
            return true;
        }
    }
    return false;
}

std::vector<std::string> SimProgramWindows::buttons() const {
    std::vector<std::string> names;
    for (const Shown& shown : shownWindows())
        if (const View* content = shown.window->contentView()) collectButtonNames(*content, names);
    return names;
}

}  // namespace platform::sim
