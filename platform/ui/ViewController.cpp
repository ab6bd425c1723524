#include "platform/ui/ViewController.h"

#include "platform/foundation/SystemLog.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/InterfaceLoader.h"

namespace platform {

ViewController::~ViewController() = default;

std::shared_ptr<View> ViewController::view() {
    platform::assertMainThread();
    if (!view_ && !interfaceName_.empty() && !loadTried_) {
        loadTried_ = true;
        auto loaded = InterfaceLoader::loadNamed(interfaceName_, *this);
        if (!loaded) {
            SystemLog::write(SystemLog::Level::Error, "ViewController: " + loaded.error().message);
            return nullptr;
        }
        topLevelObjects_ = std::move(loaded.value());
    }
    return view_;
}

bool ViewController::setOutlet(std::string_view name, std::shared_ptr<Object> object) {
    platform::assertMainThread();
    if (name != "view") return Object::setOutlet(name, std::move(object));
    auto view = std::dynamic_pointer_cast<View>(object);
    if (!view) return false;
    view_ = std::move(view);
    return true;
}

}  // namespace platform
