#include "app/interface/SPPrefsSoftwareController.h"

#include "VXKit/foundation/VXLoginItemsController.h"
#include "app/interface/SPAppDelegate.h"
#include "app/interface/SPPrefsController.h"

#include "platform/foundation/Bundle.h"
#include "platform/ui/Application.h"
#include "platform/ui/Control.h"

namespace {
constexpr std::string_view kStartAtLogin = "loginController.startAtLogin";
}

void SPPrefsSoftwareController::aboutApp() {
    platform::Application* application = platform::Application::shared();
    if (auto* delegate = application ? dynamic_cast<SPAppDelegate*>(application->delegate()) : nullptr)
        delegate->showAbout();
}

platform::Value SPPrefsSoftwareController::property(std::string_view key) const {
    if (key == kStartAtLogin) return VXLoginItemsController::sharedInstance().startAtLogin();
    if (key == "versionString") {
        const platform::Value version =
            platform::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleShortVersionString");
        const platform::Value build = platform::Bundle::mainBundle().objectForInfoDictionaryKey("CFBundleVersion");
        std::string text = "Version " + (version.asString() ? *version.asString() : std::string("unknown"));
        if (build.asString()) text += " (" + *build.asString() + ")";
        else if (build.isNumber()) text += " (" + build.description() + ")";
        return text;
    }
    return platform::ViewController::property(key);
}

bool SPPrefsSoftwareController::setProperty(std::string_view key, const platform::Value& value) {
    if (key == kStartAtLogin) {
        const std::optional<bool> on = value.boolValue();
        if (!on) return false;
        VXLoginItemsController::sharedInstance().setStartAtLogin(*on);
        return true;
    }
    return platform::ViewController::setProperty(key, value);
}

platform::Observable* SPPrefsSoftwareController::observableForKey(std::string_view key) {
    if (key == "loginController") return &VXLoginItemsController::sharedInstance();
    return platform::ViewController::observableForKey(key);
}

platform::Object::Action SPPrefsSoftwareController::actionNamed(std::string_view selector) {
    if (selector == "aboutApp:") return [this](platform::Object*) { aboutApp(); };
    if (selector == "getHelp:")
        return [this](platform::Object* sender) {
            auto* control = dynamic_cast<platform::Control*>(sender);
            if (prefsController_) prefsController_->getHelp(control ? control->tag() : 0);
        };
    return platform::ViewController::actionNamed(selector);
}
