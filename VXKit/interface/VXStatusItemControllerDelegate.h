#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Image.h"

#include <optional>
#include <string>

// What the application tells the status-item controller: the icon, its size, and the options.
// The optional calls have defaults that mean "not answered": no width (image width plus 6), the
// switches off, the kit's own restore instructions.
class VXStatusItemControllerDelegate {
public:
    virtual ~VXStatusItemControllerDelegate() = default;

    virtual std::optional<platform::Image> statusItemImage() = 0;
    virtual platform::Size statusItemImageSize() = 0;

    virtual void mouseEnteredStatusItem() {}
    virtual void mouseExitedStatusItem() {}
    virtual void statusItemWillBeginModalDialog() {}
    virtual void statusItemDidEndModalDialog() {}
    virtual std::optional<double> statusItemWidth() { return std::nullopt; }
    virtual bool statusItemHideRestoreButton() { return false; }
    virtual bool statusItemSuppressRestoreInstructions() { return false; }
    virtual bool statusItemOpenMenuOnRightClick() { return false; }
    virtual bool statusItemHideOnAltClick() { return false; }
    virtual std::optional<std::string> statusItemRestoreInstructions() { return std::nullopt; }
};
