#include "app/interface/SPApplicationMain.h"
#include "app/interface/QJDraggableImageView.h"
#include "app/interface/QJLinkView.h"
#include "app/interface/QJWhiteBox.h"

#include "app/interface/ActionIconTransformer.h"
#include "app/interface/ActionNameTransformer.h"
#include "app/interface/BundleIdIconTransformer.h"
#include "app/interface/BundleIdentifierTransformer.h"
#include "app/interface/SPAppDelegate.h"
#include "app/interface/SPApplication.h"
#include "app/interface/SPClickCounterView.h"
#include "app/interface/SPMainMenuController.h"
#include "app/interface/SPPopupsController.h"
#include "app/interface/SPSharedEngineLink.h"
#include "app/interface/SPSliderValueTransformer.h"
#include "app/interface/SPStatusItemLook.h"
#include "app/interface/SecondsTransformer.h"

#include "app/engine/SPEngine.h"
#include "app/engine/SPPopupClickMenu.h"

#include "VXKit/interface/VXDraggableImageView.h"
#include "VXKit/interface/VXImageButton.h"
#include "VXKit/interface/VXLinkView.h"
#include "VXKit/interface/VXSpinningProgressIndicator.h"
#include "VXKit/interface/VXSugarButton.h"
#include "VXKit/interface/VXTextFieldButton.h"
#include "VXKit/interface/VXWhiteBox.h"
#include "platform/foundation/ClassRegistry.h"
#include "platform/ui/Application.h"
#include "platform/ui/ValueTransformer.h"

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
    registerOnce<SPClickCounterView>(registry, "SPClickCounterView");
    // The kit's views that interface files may place.
    registerOnce<VXSpinningProgressIndicator>(registry, "VXSpinningProgressIndicator");
    registerOnce<VXImageButton>(registry, "VXImageButton");
    registerOnce<VXLinkView>(registry, "VXLinkView");
    registerOnce<VXTextFieldButton>(registry, "VXTextFieldButton");
    registerOnce<VXWhiteBox>(registry, "VXWhiteBox");
    registerOnce<VXDraggableImageView>(registry, "VXDraggableImageView");
    registerOnce<VXSugarButton>(registry, "VXSugarButton");
    registerOnce<QJWhiteBox>(registry, "QJWhiteBox");
    registerOnce<QJDraggableImageView>(registry, "QJDraggableImageView");
    registerOnce<QJLinkView>(registry, "QJLinkView");
    // The engine makes its pop-up click menu through this.
    SPPopupClickMenu::setFactory([](SPEngine& engine) { return std::make_unique<SPPopupsController>(engine); });
    // The value transformers the preference panes name.
    using platform::ValueTransformer;
    ValueTransformer::setValueTransformer("BundleIdentifierTransformer",
                                          std::make_shared<BundleIdentifierTransformer>());
    ValueTransformer::setValueTransformer("BundleIdIconTransformer", std::make_shared<BundleIdIconTransformer>());
    ValueTransformer::setValueTransformer("ActionNameTransformer", std::make_shared<ActionNameTransformer>());
    ValueTransformer::setValueTransformer("ActionIconTransformer", std::make_shared<ActionIconTransformer>());
    ValueTransformer::setValueTransformer("SecondsTransformer", std::make_shared<SecondsTransformer>());
    // The values the sliders show beside them: distances, shares, and the overlay's side (twice
    // 160 points times the animation size).
    ValueTransformer::setValueTransformer("PointsTransformer",
                                          std::make_shared<SPSliderValueTransformer>("%.0f pt", 1));
    ValueTransformer::setValueTransformer("PercentTransformer",
                                          std::make_shared<SPSliderValueTransformer>("%.0f %%", 100));
    ValueTransformer::setValueTransformer("AnimationSizeTransformer",
                                          std::make_shared<SPSliderValueTransformer>("%.0f pt", 320));
}

int SPApplicationMain(std::vector<std::string> arguments) {
    SPRegisterApplicationClasses();
    // Tests link a stand-in engine of their own; the program drives the real one.
    if (!SPEngineLink::isSet()) SPEngineLink::setShared(std::make_unique<SPSharedEngineLink>());
    return platform::Application::main(std::move(arguments));
}
