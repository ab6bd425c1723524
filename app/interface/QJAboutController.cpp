#include "app/interface/QJAboutController.h"

#include "app/engine/SPEngine.h"
#include "app/interface/SPAboutWindow.h"
#include "app/interface/SPBuildSettings.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/SystemLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/InterfaceLoader.h"
#include "platform/ui/View.h"

namespace {

constexpr std::string_view kEnginePrefix = "engine.";

// An information property list entry as text: a missing one is empty.
std::string infoText(std::string_view key) {
    const platform::Value value = platform::Bundle::mainBundle().objectForInfoDictionaryKey(key);
    if (value.isNull()) return "";
    if (const std::string* text = value.asString()) return *text;
    return value.description();
}

}  // namespace

std::unique_ptr<QJAboutController> QJAboutController::make() {
    std::unique_ptr<QJAboutController> controller(new QJAboutController());
    if (!controller->load()) return nullptr;
    return controller;
}

bool QJAboutController::load() {
    auto loaded = platform::InterfaceLoader::loadNamed(kInterfaceName, *this);
    if (!loaded) {
        platform::SystemLog::write(platform::SystemLog::Level::Error, "QJAboutController: " + loaded.error().message);
        return false;
    }
    topLevelObjects_ = std::move(loaded.value());
    if (!contents_) {
        platform::SystemLog::write(platform::SystemLog::Level::Error,
                                   "QJAboutController: the interface file About has no contents");
        return false;
    }
    const platform::Rect frame = contents_->frame();
    auto window = std::make_shared<SPAboutWindow>(frame);
    window->setHasShadow(true);
    window->setContentView(contents_);
    window->setContentSize(frame.size);
    window->center();
    window->setLevel(platform::WindowLevelKey::floating);
    window->setOpaque(false);
    window->setBackgroundColor(platform::Color::clear());
    window->setMovableByWindowBackground(true);
    setWindow(std::move(window));
    return true;
}

std::string QJAboutController::copyrightStatement() { return infoText("NSHumanReadableCopyright"); }

std::string QJAboutController::versionStatement() { return infoText("CFBundleShortVersionString"); }

std::string QJAboutController::webLink() { return SPBuildSettings::kMakerWebAddress; }

void QJAboutController::showWindow() {
    platform::Window* box = window();
    if (!box) return;
    box->center();
    if (platform::Application* app = platform::Application::shared()) app->activateIgnoringOtherApps();
    box->orderFront();
    box->makeKeyWindow();
}

void QJAboutController::closeAboutWindow() { close(); }

platform::Value QJAboutController::property(std::string_view key) const {
    if (key == "copyrightStatement") return copyrightStatement();
    if (key == "versionStatement") return versionStatement();
    if (key == "webLink") return webLink();
    if (key.starts_with(kEnginePrefix) && SPEngine::hasSharedInstance())
        return SPEngine::sharedInstance().valueForKey(key.substr(kEnginePrefix.size()));
    return platform::WindowController::property(key);
}

platform::Observable* QJAboutController::observableForKey(std::string_view key) {
    if (key == "engine" && SPEngine::hasSharedInstance()) return &SPEngine::sharedInstance();
    return platform::WindowController::observableForKey(key);
}

bool QJAboutController::setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) {
    if (name != "contents") return platform::WindowController::setOutlet(name, std::move(object));
    contents_ = std::dynamic_pointer_cast<platform::View>(object);
    return contents_ != nullptr;
}

platform::Object::Action QJAboutController::actionNamed(std::string_view selector) {
    if (selector == "closeAboutWindow:") return [this](platform::Object*) { closeAboutWindow(); };
    return platform::WindowController::actionNamed(selector);
}
