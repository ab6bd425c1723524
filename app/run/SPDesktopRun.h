#pragma once

#include "app/run/SPCommandLine.h"

#include <ostream>

// The second composition of the program: the whole application on the user's X11 desktop (the
// display DISPLAY names), with the system clock and the program's settings in its home folder
// ($XDG_CONFIG_HOME/stillpress, or --home), until it is quit, sent SIGTERM or SIGINT, or the X
// server goes away; each way it shuts down as at quit. What it does is told on `out` as it
// happens, in the simulated session's words.
class SPDesktopRun {
public:
    // 0 when the program ran and quit, 2 when the display cannot be reached or lacks what the
    // program needs (nothing of the user's settings is touched then), 1 when the run failed.
    static int run(const SPCommandLine& options, std::ostream& out, std::ostream& err);
};
