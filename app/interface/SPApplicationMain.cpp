#include "app/interface/SPApplicationMain.h"

#include "app/interface/SPAppDelegate.h"
#include "app/interface/SPApplication.h"
#include "app/interface/SPMainMenuController.h"
#include "app/interface/SPSharedEngineLink.h"
#include "app/interface/SPStatusItemLook.h"

#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/Application.h"

namespace {

template <class T>
void registerOnce(platform::ClassRegistry& registry, const char* name) {
    if (!registry.isRegistered(name)) registry.registerClass<T>(name);
}

}  // namespace

void SPRegisterApplicationClasses() {
    platform::ClassRegistry& registry = platform::ClassRegistry::shared();
    registerOnce<SPApplication>(registry, "SPApplication");
    registerOnce<SPAppDelegate>(registry, "SPAppDelegate");
    registerOnce<SPMainMenuController>(registry, "SPMainMenuController");
    registerOnce<SPStatusItemLook>(registry, "SPStatusItemLook");
}

int SPApplicationMain(std::vector<std::string> arguments) {
    SPRegisterApplicationClasses();
    // Tests link a stand-in engine of their own; the program drives the real one.
    if (!SPEngineLink::isSet()) SPEngineLink::setShared(std::make_unique<SPSharedEngineLink>());
    return platform::Application::main(std::move(arguments));
}
