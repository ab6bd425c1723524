#pragma once

#include "platform/events/Event.h"
#include "platform/sim/Session.h"

#include <string>
#include <vector>

// A simulated session for one test, with the program trusted to watch input unless told not to.
struct TestSession {
    platform::sim::Session session;

    explicit TestSession(bool trusted = true) { session.setAccessibilityTrusted(trusted); }

    platform::sim::SimUser& user() { return session.user(); }
    platform::sim::SimEventPipeline& events() { return session.events(); }
    platform::TimePoint now() { return session.clock().now(); }
    void settle() { platform::sim::SimUser::settle(); }
    // The events applications received, in order.
    std::vector<platform::EventRef> delivered() {
        std::vector<platform::EventRef> events;
        for (const auto& d : session.events().deliveries()) events.push_back(d.event);
        return events;
    }
};
