#pragma once

#include "platform/sim/Session.h"
#include "platform/sim/SimInterfaceFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace stillpress::testing {

// A trusted session with the editor fixture loaded: an editor (pid 300, active, owning the menu
// bar) with a floating inspector in front of its document window, and a viewer (pid 400) whose
// full-screen window lies behind both.
struct EditorWorld {
    platform::sim::Session session;
    platform::sim::SimAccessibility& world = session.accessibility();
    platform::sim::SimInterfaceFixture::Elements elements = platform::sim::SimInterfaceFixture::loadFile(
        world, std::string(STILLPRESS_FIXTURES_DIR) + "/interface/editor.json");

    static constexpr platform::ProcessID kEditor = 300;
    static constexpr platform::ProcessID kViewer = 400;

    EditorWorld() { session.setAccessibilityTrusted(true); }

    platform::sim::SimElement& operator[](std::string_view id) const {
        auto it = elements.find(id);
        if (it == elements.end()) throw std::invalid_argument("no fixture element " + std::string(id));
        return *it->second;
    }
    platform::sim::SimAccessibleApplication& editor() { return world.application(kEditor); }
    platform::sim::SimAccessibleApplication& viewer() { return world.application(kViewer); }
    platform::TimePoint now() { return session.clock().now(); }
};

}  // namespace stillpress::testing
