#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/Thread.h"
#include "platform/sim/SimTranscript.h"

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>

// Tells what the program did on a real desktop as its user would notice it, a line at a time as
// it happens, in the simulated session's words: the clicks, drags and drops the program posted
// and what they landed on (the element there as the accessibility interface names it, and its
// application), and the lines the run hands it (refusals, symbols, settings, start and end).
// Its own thread writes the lines in the order they came and asks the accessibility interface,
// so that neither the main thread nor the X event thread waits for an application. Any thread.
class SPDesktopNarrator {
public:
    // A press still open is told once nothing has followed it for this long.
    static constexpr platform::TimeInterval kSettled = 0.25;

    SPDesktopNarrator(std::ostream& out, platform::ProcessID ownPid, platform::TimePoint origin);
    // Writes what is still open, then ends its thread.
    ~SPDesktopNarrator();
    SPDesktopNarrator(const SPDesktopNarrator&) = delete;
    SPDesktopNarrator& operator=(const SPDesktopNarrator&) = delete;

    void line(std::string kind, std::string text);
    // The click whose events come next.
    void willPost(std::string clickName);
    // An event as it reached the applications; the program's own are told.
    void delivered(const platform::EventRef& event);

private:
    struct Item {
        platform::TimePoint time = 0;
        std::string kind;  // a line's kind, or "" for an event, "name" for a click's name
        std::string text;
        platform::EventRef event;
    };
    struct Press {
        platform::TimePoint time = 0;
        platform::TimePoint lastEvent = 0;
        int64_t button = 0;
        platform::Point location;
        std::string target;
        std::string name;
        platform::EventFlags flags = 0;
        int count = 1;
        bool released = false;
        bool announced = false;  // told as a press: its release is a drop
        bool moved = false;
    };

    void run();
    void push(Item item);
    void handle(const Item& item);
    void pressed(const platform::Event& event, platform::TimePoint time);
    void releasedButton(const platform::Event& event, platform::TimePoint time);
    void tellPending(bool whateverItsAge);
    void announce(Press& press);
    void write(platform::TimePoint time, const std::string& kind, const std::string& text);
    std::string describe(platform::Point location) const;

    std::ostream& out_;
    const platform::ProcessID ownPid_;
    platform::sim::SimTranscript format_;
    std::optional<Press> pending_;  // the thread's
    std::string nextName_;          // the thread's

    std::mutex mutex_;
    platform::Condition arrived_;
    std::deque<Item> items_;
    bool ending_ = false;
    platform::Thread thread_;
};
