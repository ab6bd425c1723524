#pragma once

#include "tests/desktop/support/ChildProcess.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

// One event the X server reported to the recorder.
struct RecordedEvent {
    std::string type;  // "RawButtonPress", "RawKeyRelease", "RawMotion", …
    int device = 0;
    int source = 0;  // the slave device: every XTest post, from any client, comes from its XTEST slave
    int detail = 0;  // button or keycode
    bool isButton() const { return type == "RawButtonPress" || type == "RawButtonRelease"; }
};

// An independent recorder of what the X server saw: `xinput test-xi2 --root`, written to a file
// and read back as events. Started ready: its first raw motion has been seen.
class InputRecorder {
public:
    // `nudge` moves the pointer once; it is called until the recorder reports a motion.
    InputRecorder(const std::filesystem::path& folder, const std::string& displayName,
                  const std::function<void()>& nudge);

    std::vector<RecordedEvent> events() const;
    // A mark in the record: what came after it.
    size_t mark() const { return events().size(); }
    std::vector<RecordedEvent> eventsSince(size_t mark) const;
    std::vector<RecordedEvent> buttonEventsSince(size_t mark) const;
    // Waits for an event after `mark` that `matches` holds for.
    bool waitFor(size_t mark, const std::function<bool(const RecordedEvent&)>& matches,
                 std::chrono::milliseconds timeout) const;

    ChildProcess& process() { return *process_; }

private:
    std::unique_ptr<ChildProcess> process_;
};

}  // namespace desktop
