#include "app/interface/SPMainMenuController.h"

#include "VXKit/VXStatusItemController.h"

bool SPMainMenuController::setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) {
    if (name != "statusMenu") return false;
    statusMenu_ = std::dynamic_pointer_cast<platform::Menu>(object);
    return statusMenu_ != nullptr;
}

void SPMainMenuController::awakeFromInterface() {
    if (statusMenu_) VXStatusItemController::sharedInstance().attachMenu(statusMenu_);
}
