#pragma once

#include "platform/events/Event.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimDesktopFixture.h"
#include "platform/sim/SimInterfaceFixture.h"
#include "platform/ui/Application.h"
#include "tests/support/FixturesFolder.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// What the desktop of a test is made of. Every field has the value of a plain desktop, so a
// test names only what it needs: TestDesktop desktop({.screens = {...}, .trusted = false}).
struct DesktopSetup {
    // The screens' frames in screen coordinates (y up); the first carries the menu bar.
    std::vector<platform::Rect> screens = {platform::Rect(0, 0, 1440, 900)};
    // Whether the user lets the program watch input and use the accessibility interface.
    bool trusted = true;
    // A desktop fixture under tests/fixtures (screens, applications, windows and interface
    // trees; see SimDesktopFixture); its screens replace `screens`.
    std::string desktopFixture = {};
    // An interface fixture under tests/fixtures: accessibility trees of applications it launches
    // (SimInterfaceFixture).
    std::string interfaceFixture = {};
    // The process's notification centres and recorded log lines are emptied before the session
    // starts and after it has ended, for tests that read them.
    bool freshRecords = false;
    // The program's application object, as its shell runs (the program's windows take events).
    bool application = false;
    // The session's own options: its home folder, the program's identity.
    platform::sim::SessionOptions session = {};

    // The desktop of the application shell's tests: the program not trusted, as a new user
    // starts it, and fresh records.
    static DesktopSetup shell() { return {.trusted = false, .freshRecords = true}; }
};

// The desktop session of one test, made as its DesktopSetup says; the one fixture every layer's
// test fixtures are built on (tests/support/README.md).
class TestDesktop {
public:
    explicit TestDesktop(DesktopSetup setup = {}) : records_(setup.freshRecords), session(std::move(setup.session)) {
        session.screens().setFrames(setup.screens);
        session.setAccessibilityTrusted(setup.trusted);
        if (!setup.desktopFixture.empty()) {
            std::ifstream in(fixturePath(setup.desktopFixture));
            if (!in) throw std::invalid_argument("no fixture " + setup.desktopFixture);
            elements = platform::sim::SimDesktopFixture::load(session, nlohmann::json::parse(in));
        }
        if (!setup.interfaceFixture.empty()) {
            const platform::sim::SimInterfaceFixture::Elements trees = platform::sim::SimInterfaceFixture::loadFile(
                session.accessibility(), fixturePath(setup.interfaceFixture));
            elements.insert(trees.begin(), trees.end());
        }
        if (setup.application) application.emplace();
    }
    TestDesktop(const TestDesktop&) = delete;
    TestDesktop& operator=(const TestDesktop&) = delete;

    // An element of the fixtures by its id; std::invalid_argument for an id they do not have.
    platform::sim::SimElement& operator[](std::string_view id) const {
        auto it = elements.find(id);
        if (it == elements.end()) throw std::invalid_argument("no fixture element " + std::string(id));
        return *it->second;
    }
    // A simulated application launched and made frontmost, so that input elsewhere goes to it.
    platform::sim::Application& launchInFront(std::string bundleIdentifier, std::string name) {
        platform::sim::Application& launched = session.workspace().launch(std::move(bundleIdentifier), std::move(name));
        session.workspace().activate(launched.pid());
        return launched;
    }

    platform::sim::SimUser& user() { return session.user(); }
    platform::sim::SimEventPipeline& events() { return session.events(); }
    platform::sim::SimWindowServer& server() { return session.windowServer(); }
    platform::TimePoint now() { return session.clock().now(); }
    // Lets the main loop deliver what was posted.
    static void settle() { platform::sim::SimUser::settle(); }
    // The events applications received, in order.
    std::vector<platform::EventRef> delivered() {
        std::vector<platform::EventRef> events;
        for (const auto& d : session.events().deliveries()) events.push_back(d.event);
        return events;
    }

private:
    // Empties the system log's recorded lines when made and when it goes: first in, last out.
    struct FreshRecords {
        explicit FreshRecords(bool clearing) : fresh(clearing) { clear(); }
        ~FreshRecords() { clear(); }
        void clear() const {
            if (!fresh) return;
            platform::SystemLog::clearRecordedLines();
        }
        bool fresh;
    } records_;

public:
    platform::sim::Session session;
    // The elements of the fixtures, by id.
    platform::sim::SimInterfaceFixture::Elements elements;
    // Made last and gone first: it reads the session's services.
    std::optional<platform::Application> application;

private:
    static std::string fixturePath(const std::string& name) {
        return (stillpress::testing::fixturesFolder() / name).string();
    }
};

namespace stillpress::testing {

// A cursor by the name the desktop fixtures give it ("resizeLeftRight", …; SimDesktopFixture).
inline std::optional<platform::Cursor> cursorNamed(std::string_view name) {
    return platform::sim::SimDesktopFixture::cursorNamed(name);
}

}  // namespace stillpress::testing
