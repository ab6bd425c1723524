#pragma once

namespace platform {

// The named window levels, as keys in the desktop system's order (the screen-saver level is key
// 13). A window's level is a plain number: windowLevel(key) gives the number of a named level,
// and a caller may offset it ("the screen-saver level minus 10"). Higher levels stand in front.
enum class WindowLevelKey {
    base,
    minimum,
    desktop,
    backstopMenu,
    normal,
    floating,
    tornOffMenu,
    dock,
    mainMenu,
    status,
    modalPanel,
    popUpMenu,
    dragging,
    screenSaver,
    maximum,
    overlay,
    help,
    utility,
    desktopIcon,
    cursor,
    assistiveTechHigh,
};

// The level number of a named level.
constexpr int windowLevel(WindowLevelKey key) {
    switch (key) {
        case WindowLevelKey::base: return -2147483647 - 1;
        case WindowLevelKey::minimum: return -2147483647;
        case WindowLevelKey::desktop: return -2147483647 + 20;
        case WindowLevelKey::desktopIcon: return -2147483647 + 40;
        case WindowLevelKey::backstopMenu: return -20;
        case WindowLevelKey::normal: return 0;
        case WindowLevelKey::floating: return 3;
        case WindowLevelKey::tornOffMenu: return 3;
        case WindowLevelKey::modalPanel: return 8;
        case WindowLevelKey::utility: return 19;
        case WindowLevelKey::dock: return 20;
        case WindowLevelKey::mainMenu: return 24;
        case WindowLevelKey::status: return 25;
        case WindowLevelKey::popUpMenu: return 101;
        case WindowLevelKey::overlay: return 102;
        case WindowLevelKey::help: return 200;
        case WindowLevelKey::dragging: return 500;
        case WindowLevelKey::screenSaver: return 1000;
        case WindowLevelKey::assistiveTechHigh: return 1500;
        case WindowLevelKey::cursor: return 2000;
        case WindowLevelKey::maximum: return 2147483646;
    }
    return 0;
}

// The level of a key given by its number (13 is the screen saver's); unknown numbers give the
// normal level.
constexpr int windowLevelForKeyNumber(int keyNumber) {
    if (keyNumber < 0 || keyNumber > static_cast<int>(WindowLevelKey::assistiveTechHigh)) return 0;
    return windowLevel(static_cast<WindowLevelKey>(keyNumber));
}

}  // namespace platform
