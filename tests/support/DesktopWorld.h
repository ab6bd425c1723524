#pragma once

#include "platform/sim/Session.h"
#include "platform/sim/SimDesktopFixture.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace stillpress::testing {

inline std::optional<platform::Cursor> cursorNamed(std::string_view name) {
    return platform::sim::SimDesktopFixture::cursorNamed(name);
}

// A trusted session built from a desktop fixture (platform::sim::SimDesktopFixture).
struct DesktopWorld {
    platform::sim::Session session;
    platform::sim::SimInterfaceFixture::Elements elements;

    explicit DesktopWorld(const std::string& fixtureName) {
        session.setAccessibilityTrusted(true);
        std::ifstream in(std::string(STILLPRESS_FIXTURES_DIR) + "/" + fixtureName);
        if (!in) throw std::invalid_argument("no fixture " + fixtureName);
        elements = platform::sim::SimDesktopFixture::load(session, nlohmann::json::parse(in));
    }

    platform::sim::SimElement& operator[](std::string_view id) const {
        auto it = elements.find(id);
        if (it == elements.end()) throw std::invalid_argument("no fixture element " + std::string(id));
        return *it->second;
    }
};

}  // namespace stillpress::testing
