#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/foundation/Observable.h"
#include "platform/sim/SimReceivedEvents.h"

#include <map>
#include <optional>
#include <string>

namespace platform::sim {

class Session;
class SimTranscript;

// Writes what each application received into the transcript, event by event, under the
// application's name: presses, releases, keys and flags changes one line each, a run of moves
// (or drags) as one line where it ended, and after each event that changed them the buttons and
// modifiers the application now believes held:
//
//   Editor: left down at (185, 161), click 1, own; holds left
//
// "own" marks the events that carry the program's own-event marker; events another process
// posted name it ("from Notes").
class SimEventsNarrator {
public:
    SimEventsNarrator(Session& session, SimTranscript& transcript, uint64_t ownEventMarker);
    ~SimEventsNarrator();
    SimEventsNarrator(const SimEventsNarrator&) = delete;
    SimEventsNarrator& operator=(const SimEventsNarrator&) = delete;

    // Writes the runs of moves still open.
    void flush();

    // One received event as a line's text (without the belief).
    static std::string describe(const SimReceivedEvent& event, uint64_t ownEventMarker, const std::string& posterName);
    // "left, Shift", or "nothing".
    static std::string belief(const SimReceivedEvent& event);

private:
    struct Run {
        SimReceivedEvent last;
        int count = 0;
    };
    struct Told {
        uint64_t number = 0;  // the last event written or in the run
        std::optional<Run> moves;
        std::set<int64_t> buttonsHeld;
        EventFlags modifiersHeld = 0;
    };

    void received(ProcessID pid);
    void tellLocked(ProcessID pid, Told& told, const SimReceivedEvent& event) REQUIRES(mutex_);
    void writeRunLocked(ProcessID pid, Told& told) REQUIRES(mutex_);
    void writeLocked(ProcessID pid, const SimReceivedEvent& event, const std::string& text, Told& told)
        REQUIRES(mutex_);
    std::string applicationName(ProcessID pid) const;

    Session& session_;
    SimTranscript& transcript_;
    const uint64_t marker_;
    Mutex mutex_;
    std::map<ProcessID, Told> told_ GUARDED_BY(mutex_);
    Observation deliveries_;
};

}  // namespace platform::sim
