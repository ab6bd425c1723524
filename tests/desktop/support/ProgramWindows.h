#pragma once

#include <optional>
#include <string>
#include <vector>

namespace desktop {

// One of the program's windows as the X server has it: a mapped child of the root window whose
// WM_CLASS is "stillpress", in root coordinates.
struct ProgramWindow {
    unsigned long id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    bool overrideRedirect = false;
    bool takesInput = true;  // its input shape is not empty
    unsigned long pid = 0;   // _NET_WM_PID
    std::string name;        // _NET_WM_NAME
    int centreX() const { return x + width / 2; }
};

// The program's mapped windows on the display (with `unmappedToo`, every one of them), bottom
// first, read on the test's own connection.
std::vector<ProgramWindow> programWindows(const std::string& displayName, bool unmappedToo = false);

// The status item's window: the program's strip of the bar's height at the top of the screen.
std::optional<ProgramWindow> statusItemWindow(const std::string& displayName);
// Whether the status menu shows: the program's override-redirect window under the bar.
bool statusMenuOpen(const std::string& displayName);

}  // namespace desktop
