#pragma once

#include "platform/foundation/Object.h"
#include "platform/ui/Menu.h"

#include <memory>

// The status menu's controller, made by the main interface file: it hands the menu (its
// "statusMenu" outlet) to the status item. The menu's own behaviour comes with it later.
class SPMainMenuController : public platform::Object {
public:
    bool setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) override;
    void awakeFromInterface() override;

    const std::shared_ptr<platform::Menu>& statusMenu() const { return statusMenu_; }

private:
    std::shared_ptr<platform::Menu> statusMenu_;
};
