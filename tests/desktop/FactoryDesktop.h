#pragma once

// The desktop the program's tests click on: gtk3-widget-factory, and the program started and
// clicking; the widgets of the factory's first page found through the test's own AT-SPI reader,
// the shortcuts the tests choose clicks with, and what the kernel counts of the program's sleep.
#include "platform/foundation/Value.h"
#include "tests/desktop/support/AtspiProbe.h"
#include "tests/desktop/support/InputRecorder.h"
#include "tests/desktop/support/RealDesktop.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace desktop {

// The widget factory on a desktop of the test's own, and the program started with `settings`
// (over the run's own), its engine started.
struct FactoryDesktop {
    RealDesktop desktop;
    LaunchedApplication& factory = desktop.launchWidgetFactory();
    AtspiProbe& atspi = desktop.atspi();
    StillpressRun& run;

    explicit FactoryDesktop(const platform::Dictionary& settings = {}) : run(desktop.startStillpress(settings)) {
        using namespace std::chrono_literals;
        if (!run.waitForLine("engine started", 20s)) throw std::runtime_error("the program did not start");
    }
};

// How often the threads of a process went to sleep: their voluntary context switches.
inline long wakeUps(pid_t pid) {
    long total = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task")) {
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.starts_with("voluntary_ctxt_switches:")) total += std::stol(line.substr(24));
    }
    return total;
}

// The first check box that shows and takes clicks.
inline AtspiNode sensitiveCheckBox(AtspiProbe& atspi, const AtspiNode& application) {
    for (const AtspiNode& box : atspi.find(application, "check box"))
        if (atspi.has(box, ATSPI_STATE_SENSITIVE) && atspi.has(box, ATSPI_STATE_SHOWING)) return box;
    throw std::runtime_error("the widget factory shows no sensitive check box");
}

// The first horizontal slider that takes clicks.
inline AtspiNode sensitiveSlider(AtspiProbe& atspi, const AtspiNode& application) {
    for (const AtspiNode& slider : atspi.find(application, "slider")) {
        const std::optional<Extents> frame = atspi.extents(slider);
        if (atspi.has(slider, ATSPI_STATE_SENSITIVE) && frame && frame->width > frame->height) return slider;
    }
    throw std::runtime_error("the widget factory shows no horizontal slider that takes clicks");
}

// The entry that shows that text and takes it.
inline AtspiNode editableEntry(AtspiProbe& atspi, const AtspiNode& application, const std::string& text) {
    for (const AtspiNode& entry : atspi.find(application, "text"))
        if (atspi.has(entry, ATSPI_STATE_SENSITIVE) && atspi.has(entry, ATSPI_STATE_SHOWING) &&
            atspi.text(entry) == text)
            return entry;
    throw std::runtime_error("the widget factory shows no entry reading \"" + text + "\"");
}

// A shortcut on a function key, which needs no modifier: F5 is 96, F6 97, F7 98, F8 100, F9 101.
inline platform::Value functionKey(int keyCode) {
    return platform::Value::dictionary({{"keyCode", keyCode}, {"modifierFlags", 0}});
}

// The master pointer's and keyboard's events of a kind: one for each press or release, whoever made
// it (a slave's own raw event also reaches the recorder while another client holds a grab).
inline size_t masterEventCount(const std::vector<RecordedEvent>& events, const std::string& type) {
    return static_cast<size_t>(std::count_if(
        events.begin(), events.end(), [&](const RecordedEvent& e) { return e.type == type && e.device != e.source; }));
}

}  // namespace desktop
