#include "platform/sim/SimScenarioPlayer.h"

#include "platform/sim/Session.h"
#include "platform/sim/SimDesktopFixture.h"
#include "platform/sim/SimSessionNarrator.h"
#include "platform/sim/SimTranscript.h"

namespace platform::sim {

SimScenarioPlayer::SimScenarioPlayer(Session& session, SimTranscript& transcript, SimSessionNarrator& narrator)
    : session_(session),
      transcript_(transcript),
      narrator_(narrator),
      windowDragging_(session.events(), session.accessibility()) {}

void SimScenarioPlayer::buildWorld(Session& session, const SimScenario& scenario) {
    SimDesktopFixture::load(session, scenario.desktop);
    // Pointer input reaches the owner of the window under it (the session's own routing), so
    // the applications' windows are shown as windows of the window server.
    SimAccessibility& accessibility = session.accessibility();
    session.windowServer().showAccessibilityWindows(accessibility);
    session.setAccessibilityTrusted(scenario.trusted);
    for (const auto& [key, value] : scenario.settings) session.defaults().setObject(key, value);
}

std::vector<std::string> SimScenarioPlayer::play(const SimScenario& scenario, const Hooks& hooks) {
    SimUser& user = session_.user();
    const TimePoint start = session_.clock().now();
    for (size_t i = 0; i < scenario.steps.size(); ++i) {
        const SimScenarioStep& step = scenario.steps[i];
        const TimePoint now = session_.clock().now();
        if (hooks.ended && hooks.ended()) {
            const size_t left = scenario.steps.size() - i;
            transcript_.add(now, "scenario", "the program has quit: " + std::to_string(left) +
                                                 (left == 1 ? " step" : " steps") + " not played");
            break;
        }
        const TimePoint moment = step.at ? start + *step.at : now + step.after;
        if (hooks.pace) hooks.pace(std::max(now, moment));
        if (moment > now) user.rest(moment - now);
        perform(step, hooks);
        narrator_.flush();
    }
    SimUser::settle();
    narrator_.flushAll();
    return unmet_;
}

void SimScenarioPlayer::perform(const SimScenarioStep& step, const Hooks& hooks) {
    using Kind = SimScenarioStep::Kind;
    SimUser& user = session_.user();
    const TimePoint now = session_.clock().now();
    switch (step.kind) {
    case Kind::move: user.moveAlong(step.path, step.speed); break;
    case Kind::rest: user.rest(step.seconds); break;
    case Kind::press: user.press(step.button); break;
    case Kind::release: user.release(step.button); break;
    case Kind::click: user.click(step.button); break;
    case Kind::type:
        for (uint16_t key : step.keys) user.typeKey(key);
        break;
    case Kind::tap: user.tapModifier(step.modifier, step.seconds); break;
    case Kind::hold: user.holdModifier(step.modifier); break;
    case Kind::letGo: user.releaseModifier(step.modifier); break;
    case Kind::scroll: user.scroll(step.lines); break;
    case Kind::touch: {
        std::vector<Touch> touches;
        for (int i = 0; i < step.fingers; ++i) touches.push_back({static_cast<uint64_t>(i + 1), 1, kTouchPhaseBegan});
        fingers_ = step.fingers;
        user.gesture(std::move(touches));
        break;
    }
    case Kind::lift: {
        std::vector<Touch> touches;
        for (int i = 0; i < fingers_; ++i) touches.push_back({static_cast<uint64_t>(i + 1), 1, kTouchPhaseEnded});
        fingers_ = 0;
        user.gesture(std::move(touches));
        break;
    }
    case Kind::permission:
        transcript_.add(now, "permission", step.granted ? "granted" : "revoked");
        session_.setAccessibilityTrusted(step.granted);
        SimUser::settle();
        break;
    case Kind::hang: setHanging(step.text, true); break;
    case Kind::unhang: setHanging(step.text, false); break;
    case Kind::set:
        for (const auto& [key, value] : step.settings) session_.defaults().setObject(key, value);
        SimUser::settle();
        break;
    case Kind::choose:
        transcript_.add(now, "chosen", step.text);
        if (!hooks.choose || !hooks.choose(step.text))
            transcript_.add(now, "expected", "no click named " + step.text + " to choose");
        SimUser::settle();
        break;
    // The answer waits for the next menu or alert the program shows.
    case Kind::answerMenu:
        if (step.text.empty()) session_.answers().dismissMenu();
        else session_.answers().chooseMenuItem(step.text);
        break;
    case Kind::answerAlert: session_.answers().pressAlertButton(step.text); break;
    case Kind::snapshot:
        SimUser::settle();
        session_.windowServer().showAccessibilityWindows(session_.accessibility());
        if (hooks.snapshot) hooks.snapshot(step.text);
        break;
    case Kind::expect: expect(step.text); break;
    }
}

void SimScenarioPlayer::setHanging(const std::string& applicationName, bool hangs) {
    for (const RunningApplication& app : session_.workspace().runningApplications()) {
        if (app.localizedName != applicationName) continue;
        session_.accessibility().application(app.pid).setAnswer(hangs ? SimAnswer::hanging() : SimAnswer{});
        transcript_.add(session_.clock().now(), "application", applicationName + (hangs ? " hangs" : " answers again"));
        return;
    }
}

// Met when a line after the one the last expectation met holds the text; so expectations in a
// row check that their lines came in that order.
void SimScenarioPlayer::expect(const std::string& text) {
    narrator_.flushAll();
    std::vector<SimTranscriptLine> lines = transcript_.lines();
    bool seen = false;
    size_t i = expectedFrom_;
    for (; i < lines.size() && !seen; ++i) seen = transcript_.format(lines[i]).find(text) != std::string::npos;
    expectedFrom_ = i;
    if (seen) return;
    unmet_.push_back(text);
    transcript_.add(session_.clock().now(), "expected", "not seen: " + text);
}

}  // namespace platform::sim
