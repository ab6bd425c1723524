#include "platform/ui/MenuPresenter.h"

namespace platform {

namespace {
ServiceSlot<MenuPresenter> installedPresenter{"the menu presenter"};
}

MenuPresenter* MenuPresenter::sharedIfAny() { return installedPresenter.get(); }

ServiceSlot<MenuPresenter>& MenuPresenter::slot() { return installedPresenter; }

}  // namespace platform
