#include "VXKit/VXPopupWindow.h"

#include "platform/foundation/UserDefaults.h"

#include <optional>

namespace {

std::optional<bool>& classicStyleRead() {
    static std::optional<bool> style;
    return style;
}

}  // namespace

bool VXPopupWindow::classicStyle() {
    std::optional<bool>& style = classicStyleRead();
    if (!style) style = platform::UserDefaults::standard().boolForKey("ClassicStyle");
    return *style;
}

void VXPopupWindow::resetClassStyle() { classicStyleRead().reset(); }

platform::Color VXPopupWindow::popupHighlightBackgroundColor() {
    const platform::UserDefaults& defaults = platform::UserDefaults::standard();
    constexpr int64_t kGraphite = 6;
    if (defaults.integerForKey("AppleAquaColorVariant") == kGraphite && !defaults.boolForKey("IgnoreTheme"))
        return {90.0 / 255, 99.0 / 255, 109.0 / 255, 1};
    return {0.0705882, 0.247059, 0.933333, 1};
}

double VXPopupWindow::initialAlpha() { return platform::UserDefaults::standard().floatForKey("VXPopupInitialAlpha"); }

double VXPopupWindow::fullAlpha() { return platform::UserDefaults::standard().floatForKey("VXPopupFullAlpha"); }
