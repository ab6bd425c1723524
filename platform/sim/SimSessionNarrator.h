#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/foundation/NoticeableSettings.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/sim/SimEventPipeline.h"
#include "platform/sim/SimEventsNarrator.h"
#include "platform/sim/SimTranscript.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace platform::sim {

class Session;

// Tells the transcript what the session saw of the program, as its user would notice it: the
// clicks, drags, drops, keys and scrolls the program posted and what they landed on in which
// application, the sounds it played, the menus and alerts it showed, the addresses it opened, the
// permission prompts the system showed, the login items and the settings that changed (the
// values written, not the registered ones, which the user never chose).
class SimSessionNarrator {
public:
    SimSessionNarrator(Session& session, SimTranscript& transcript);
    ~SimSessionNarrator();
    SimSessionNarrator(const SimSessionNarrator&) = delete;
    SimSessionNarrator& operator=(const SimSessionNarrator&) = delete;

    // From now on the transcript also tells every mouse, key and flags-changed event each
    // application receives (SimEventsNarrator); `ownEventMarker` is the program's own mark.
    void narrateReceivedEvents(uint64_t ownEventMarker);
    // The name of the click the program is about to post; its press takes it. Any thread.
    void willPost(std::string clickName);
    // Writes the sounds played so far, the menus and alerts shown, and the press still open
    // when the program has left it alone for kSettled (a click that may still become a double
    // one waits, so does a press whose release is on its way).
    void flush();
    // The same, and the press still open whatever its age (a held press as a press).
    void flushAll();
    static constexpr TimeInterval kSettled = 0.25;
    // What lies at a flipped global point: `AXButton "Save" in Editor`, or "the desktop".
    std::string describe(Point location) const;

private:
    struct Press {
        TimePoint time = 0;
        TimePoint lastEvent = 0;  // of the press, its releases and presses again
        int64_t button = 0;
        Point location;
        std::string target;
        std::string name;
        EventFlags flags = 0;
        int count = 1;
        bool released = false;
        bool announced = false;  // written as a press: its release is a drop
        bool moved = false;
    };

    void delivered(const Delivery& delivery);
    void pressed(const Event& event);
    void releasedButton(const Event& event);
    void key(const Delivery& delivery);
    void writePendingLocked() REQUIRES(mutex_);
    void tellHeardSoFar(bool settledOnly);
    void announceLocked(Press& press) REQUIRES(mutex_);
    std::string applicationName(ProcessID pid) const;
    void settingChanged(const std::string& key);
    void tellMenusAndAlerts();

    Session& session_;
    SimTranscript& transcript_;
    Mutex mutex_;
    std::optional<Press> pending_ GUARDED_BY(mutex_);
    std::string nextName_ GUARDED_BY(mutex_);
    // How many of each were told: the totals of the session's histories when last told. Only
    // the main thread tells them (tellHeardSoFar), so the lock does not guard them.
    uint64_t soundsTold_ = 0;
    uint64_t menusTold_ = 0;
    uint64_t alertsTold_ = 0;
    uint64_t urlsTold_ = 0;
    uint64_t openPanelsTold_ = 0;
    size_t promptsTold_ = 0;
    std::vector<std::string> loginItemsTold_;
    NoticeableSettings settings_;

    Observation deliveries_;
    UserDefaults::ListenerToken settingsListener_;
    std::unique_ptr<SimEventsNarrator> receivedEvents_;
};

}  // namespace platform::sim
