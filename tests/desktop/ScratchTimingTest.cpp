#include "tests/desktop/support/RealDesktop.h"
#include <gtest/gtest.h>
#include <cstdio>
using namespace desktop;
TEST(Scratch, Tree) {
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    for (const char* role : {"text", "entry", "slider", "scroll bar", "spin button", "check box", "toggle button", "push button"}) {
        for (const AtspiNode& n : desktop.atspi().find(*factory.node, role)) {
            auto e = desktop.atspi().extents(n);
            auto t = desktop.atspi().text(n);
            auto v = desktop.atspi().value(n);
            std::printf("%s name=%s text=%s value=%g at %d,%d %dx%d showing=%d sensitive=%d editable=%d\n", role,
                desktop.atspi().name(n).value_or("?").c_str(), t ? t->c_str() : "-", v.value_or(-1),
                e ? e->x : -1, e ? e->y : -1, e ? e->width : -1, e ? e->height : -1,
                desktop.atspi().has(n, ATSPI_STATE_SHOWING), desktop.atspi().has(n, ATSPI_STATE_SENSITIVE), desktop.atspi().has(n, ATSPI_STATE_EDITABLE));
        }
    }
}
