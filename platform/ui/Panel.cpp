#include "platform/ui/Panel.h"

namespace platform {

Panel::Panel(Rect frame, bool nonactivating) : Window(frame), nonactivating_(nonactivating) {
    setLevel(WindowLevelKey::floating);
}

void Panel::setFloatingPanel(bool floating) { setLevel(floating ? WindowLevelKey::floating : WindowLevelKey::normal); }

}  // namespace platform
