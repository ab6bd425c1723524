#include "VXKit/services/VXMenuAction.h"

VXMenuAction::Ptr VXMenuAction::make(VXUIElement::Ptr element) {
    if (!element || element->role() != "AXMenuItem") return nullptr;
    std::string title = element->title().value_or("");
    bool enabled = element->enabled();
    return std::make_shared<VXMenuAction>(std::move(element), std::move(title), enabled);
}

VXMenuAction::VXMenuAction(VXUIElement::Ptr element, std::string title, bool enabled)
    : element_(std::move(element)), title_(std::move(title)), enabled_(enabled) {}

void VXMenuAction::press() const { element_->performAction("AXPress"); }

std::string VXMenuAction::description() const { return "'" + title_ + "' (" + (enabled_ ? "1" : "0") + ")"; }
