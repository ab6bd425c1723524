#pragma once

#include "platform/sim/Session.h"
#include "platform/sim/SimInterfaceFixture.h"
#include "platform/ui/Cursor.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace stillpress::testing {

// The current cursor by name: a system cursor ("arrow", "IBeam", "resizeLeftRight", ...),
// "none", or "unreadable" (an image without a bitmap).
inline std::optional<platform::Cursor> cursorNamed(std::string_view name) {
    using platform::Cursor;
    if (name == "none") return std::nullopt;
    if (name == "unreadable") return Cursor(platform::Image(platform::Size{16, 16}), {0, 0});
    const std::pair<std::string_view, const Cursor& (*)()> named[] = {
        {"arrow", &Cursor::arrowCursor},
        {"IBeam", &Cursor::IBeamCursor},
        {"resizeLeft", &Cursor::resizeLeftCursor},
        {"resizeRight", &Cursor::resizeRightCursor},
        {"resizeLeftRight", &Cursor::resizeLeftRightCursor},
        {"resizeUp", &Cursor::resizeUpCursor},
        {"resizeDown", &Cursor::resizeDownCursor},
        {"resizeUpDown", &Cursor::resizeUpDownCursor},
    };
    for (const auto& [cursorName, cursor] : named)
        if (cursorName == name) return cursor();
    throw std::invalid_argument("no cursor named " + std::string(name));
}

// A trusted session built from a desktop fixture: an interface fixture (applications, windows,
// elements) with the session keys "screens" (frames in screen coordinates, the first with the
// menu bar), "cursor" (a name for cursorNamed) and "open" (ids of open menus, front first, which
// lie in front of every window).
struct DesktopWorld {
    platform::sim::Session session;
    platform::sim::SimInterfaceFixture::Elements elements;

    explicit DesktopWorld(const std::string& fixtureName) {
        session.setAccessibilityTrusted(true);
        std::ifstream in(std::string(STILLPRESS_FIXTURES_DIR) + "/" + fixtureName);
        if (!in) throw std::invalid_argument("no fixture " + fixtureName);
        const nlohmann::json fixture = nlohmann::json::parse(in);
        if (auto screens = fixture.find("screens"); screens != fixture.end()) {
            std::vector<platform::Rect> frames;
            for (const auto& f : *screens) frames.emplace_back(f.at(0), f.at(1), f.at(2), f.at(3));
            session.screens().setFrames(frames);
        }
        if (auto cursor = fixture.find("cursor"); cursor != fixture.end())
            session.setCurrentCursor(cursorNamed(cursor->get<std::string>()));
        elements = platform::sim::SimInterfaceFixture::load(session.accessibility(), fixture);
        if (auto open = fixture.find("open"); open != fixture.end())
            for (auto id = open->rbegin(); id != open->rend(); ++id)
                session.accessibility().orderFront((*this)[id->get<std::string>()]);
    }

    platform::sim::SimElement& operator[](std::string_view id) const {
        auto it = elements.find(id);
        if (it == elements.end()) throw std::invalid_argument("no fixture element " + std::string(id));
        return *it->second;
    }
};

}  // namespace stillpress::testing
