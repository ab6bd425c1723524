#pragma once

#include "app/engine/SPClick.h"
#include "app/engine/SPClickEvent.h"
#include "app/engine/SPClickerEngine.h"
#include "platform/foundation/time/Clock.h"
#include "platform/foundation/time/Thread.h"

#include <cstdio>
#include <string>
#include <vector>

// Writes down every report of the clicker with the time since `start` and the thread it came
// on; answers the quick-drag questions as told.
struct FakeClickerEngine : SPClickerEngine {
    std::vector<std::string> log;
    platform::TimePoint start = 0;
    bool quickDragAllowed = false;
    bool takesQuickDrag = true;

    void note(const char* what, const SPClickEvent& event) {
        char line[96];
        const SPClick* click = event.actualClick();
        std::snprintf(line, sizeof line, "%s %s @%.3f%s", what, click ? click->name().c_str() : "-",
                      platform::Clock::current().now() - start, platform::Thread::isMainThread() ? "" : " OFF MAIN");
        log.push_back(line);
    }

    bool canQuickDragWithEvent(const SPClickEvent& event) override {
        note("may quick-drag?", event);
        return quickDragAllowed;
    }
    bool didQuickDragWithEvent(SPClickEvent& event) override {
        note(takesQuickDrag ? "quick-drag" : "quick-drag refused", event);
        return takesQuickDrag;
    }
    void eventIsComplete(SPClickEvent& event) override { note("complete", event); }
};
