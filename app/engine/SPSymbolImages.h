#pragma once

#include "platform/foundation/Value.h"
#include "platform/ui/Image.h"

#include <optional>
#include <string_view>

// Finds the symbol image of a click or modifier name ("Double-Click", "Shift"): the image the
// configuration dictionary "DisplayIcons" names for it, else the image of the name itself.
// Entries that are not strings are ignored. The dictionary is read once per run, not per
// symbol shown.
class SPSymbolImages {
public:
    // A dictionary from names to image names; anything else counts as empty.
    explicit SPSymbolImages(platform::Value displayIcons);

    // Made on first use from the bundle's Config.plist entry "DisplayIcons" merged with the
    // settings entry of the same name (the settings' entries win).
    static const SPSymbolImages& shared();
    static platform::Value bundleDisplayIcons();

    std::optional<platform::Image> symbolForName(std::string_view name) const;

private:
    platform::Dictionary displayIcons_;
};
