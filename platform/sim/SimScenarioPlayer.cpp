#include "platform/sim/SimScenarioPlayer.h"

#include "platform/foundation/Bundle.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimDesktopFixture.h"
#include "platform/sim/SimKeyNames.h"
#include "platform/sim/SimProgramControls.h"
#include "platform/sim/SimProgramWindows.h"
#include "platform/sim/SimSessionNarrator.h"
#include "platform/sim/SimTranscript.h"
#include "platform/ui/Application.h"
#include "platform/ui/PopUpButton.h"
#include "platform/ui/ShortcutRecorder.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

#include <algorithm>

#include <cmath>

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
    if (scenario.pointer) session.events().warpPointer(*scenario.pointer);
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
            transcript_.add(
                now, "scenario",
                "the program has quit: " + std::to_string(left) + (left == 1 ? " step" : " steps") + " not played");
            break;
        }
        const TimePoint moment = step.at ? start + *step.at : now + step.after;
        if (hooks.pace) hooks.pace(std::max(now, moment));
        if (moment > now) user.rest(moment - now);
        perform(step, hooks);
        narrator_.flush();
        checkAnswers();
    }
    SimUser::settle();
    narrator_.flushAll();
    checkAnswers();
    for (const std::string& answer : session_.answers().pendingAnswers())
        fail(session_.clock().now(), "answer " + answer, "nothing showed to take " + answer);
    return unmet_;
}

namespace {

std::string listed(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
    return text.empty() ? "(there are none)" : "(there are: " + text + ")";
}

}  // namespace

void SimScenarioPlayer::fail(TimePoint time, std::string what, const std::string& told) {
    unmet_.push_back(std::move(what));
    transcript_.add(time, "expected", told);
}

void SimScenarioPlayer::checkAnswers() {
    const SimAnswers& answers = session_.answers();
    for (const SimAnswers::ShownMenu& menu : answers.shownMenus().since(menusChecked_))
        if (menu.missed)
            fail(menu.time, "answerMenu " + *menu.response.choose,
                 "the menu has no item \"" + *menu.response.choose + "\" to choose " + listed(menu.choosable));
    menusChecked_ = answers.shownMenus().total();
    for (const SimAnswers::ShownAlert& alert : answers.shownAlerts().since(alertsChecked_))
        if (alert.missed)
            fail(alert.time, "answerAlert " + *alert.response.press,
                 "the alert has no button \"" + *alert.response.press + "\" to press " + listed(alert.buttons));
    alertsChecked_ = answers.shownAlerts().total();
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
            for (int i = 0; i < step.fingers; ++i)
                touches.push_back({static_cast<uint64_t>(i + 1), 1, kTouchPhaseBegan});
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
                fail(now, "choose " + step.text,
                     "no click named \"" + step.text + "\" to choose " +
                         listed(hooks.choices ? hooks.choices() : std::vector<std::string>{}));
            SimUser::settle();
            break;
        // The answer waits for the next menu or alert the program shows.
        case Kind::answerMenu:
            if (step.text.empty()) session_.answers().dismissMenu();
            else session_.answers().chooseMenuItem(step.text);
            break;
        case Kind::answerAlert: session_.answers().pressAlertButton(step.text); break;
        case Kind::answerOpenPanel:
            if (step.paths) session_.answers().chooseFiles(*step.paths);
            else session_.answers().cancelOpenPanel();
            break;
        case Kind::snapshot:
            SimUser::settle();
            session_.windowServer().showAccessibilityWindows(session_.accessibility());
            if (hooks.snapshot) hooks.snapshot(step.text);
            break;
        case Kind::expect: expect(step); break;
        case Kind::expectNot: expectNot(step); break;
        case Kind::activate:
            if (const std::optional<ProcessID> pid = pidOf(step.text)) {
                session_.workspace().activate(*pid);
                transcript_.add(now, "application", step.text + " is made active");
            }
            SimUser::settle();
            break;
        case Kind::post: post(step); break;
        case Kind::unset:
            for (const std::string& key : step.settingKeys) session_.defaults().removeObjectForKey(key);
            SimUser::settle();
            break;
        case Kind::pen: user.tabletProximity(step.inProximity); break;
        case Kind::terminate:
            transcript_.add(now, "session", "asks the program to quit");
            // What a termination signal comes to: the application's orderly end.
            if (platform::Application* application = platform::Application::shared()) application->terminate();
            SimUser::settle();
            break;
        case Kind::pressButton: {
            SimUser::settle();
            const SimProgramWindows windows(session_.windowServer(), session_.ownApplication().pid());
            if (windows.pressButton(step.text)) transcript_.add(now, "pressed", "\"" + step.text + "\"");
            else
                fail(now, "pressButton " + step.text,
                     "no button \"" + step.text + "\" in the program's windows " + listed(windows.buttons()));
            SimUser::settle();
            break;
        }
        case Kind::windows: {
            SimUser::settle();
            std::string names;
            for (const std::string& name :
                 SimProgramWindows(session_.windowServer(), session_.ownApplication().pid()).shown())
                names += (names.empty() ? "" : ", ") + name;
            transcript_.add(now, "windows", names.empty() ? "none" : names);
            break;
        }
        case Kind::describe: describe(step.text); break;
        case Kind::record: record(step); break;
        case Kind::pick: pick(step); break;
        case Kind::selectRow: selectRow(step); break;
        case Kind::script: script(step); break;
        case Kind::reopen:
            transcript_.add(now, "session", "re-opens the program");
            // What the desktop does when the user opens the running program again.
            if (platform::Application* application = platform::Application::shared()) application->reopen();
            SimUser::settle();
            break;
        case Kind::loginItems: setLoginItems(*step.paths); break;
    }
}

// Each shown window of the program (or the one named) and each control in it, as its user sees
// them: where they are and what state they are in.
void SimScenarioPlayer::describe(const std::string& windowName) {
    SimUser::settle();
    const TimePoint now = session_.clock().now();
    const SimProgramWindows windows(session_.windowServer(), session_.ownApplication().pid());
    const std::vector<SimProgramControls::Told> told = SimProgramControls(windows).describe(windowName);
    if (told.empty() && windowName.empty()) transcript_.add(now, "window", "none");
    if (told.empty() && !windowName.empty())
        fail(now, "describe " + windowName,
             "no window \"" + windowName + "\" of the program shows " + listed(windows.shown()));
    for (const SimProgramControls::Told& line : told) transcript_.add(now, line.kind, line.text);
}

View* SimScenarioPlayer::control(const SimScenarioStep& step, const std::string& kind, const std::string& name) {
    SimUser::settle();
    const SimProgramWindows windows(session_.windowServer(), session_.ownApplication().pid());
    const SimProgramControls controls(windows);
    if (const std::optional<SimProgramControls::Found> found = controls.find(kind, name)) return found->view;
    fail(session_.clock().now(), step.action + " " + name,
         "no " + kind + " \"" + name + "\" in the program's windows " + listed(controls.names(kind)));
    return nullptr;
}

// The user clicks the recorder, which starts recording, and presses the combination.
void SimScenarioPlayer::record(const SimScenarioStep& step) {
    auto* recorder = dynamic_cast<ShortcutRecorder*>(control(step, "shortcut recorder", step.text));
    if (!recorder) return;
    transcript_.add(session_.clock().now(), "record",
                    SimKeyNames::modifierPrefix(step.modifier) + SimKeyNames::keyName(step.keys.front()) + " into \"" +
                        step.text + "\"");
    // The user's click makes the recorder's window key, so that the keys go to it.
    if (Window* window = recorder->window(); window && !window->isKeyWindow()) window->makeKeyWindow();
    if (!recorder->isRecording()) recorder->performClick();
    SimUser& user = session_.user();
    for (EventFlags flag = 1; flag != 0 && flag <= step.modifier; flag <<= 1)
        if (step.modifier & flag) user.holdModifier(flag);
    user.typeKey(step.keys.front());
    for (EventFlags flag = 1; flag != 0 && flag <= step.modifier; flag <<= 1)
        if (step.modifier & flag) user.releaseModifier(flag);
    SimUser::settle();
}

// The user clicks the pop-up button and chooses the item in its menu, which the session's
// answers give it (an item the menu lacks fails as an answerMenu naming it does).
void SimScenarioPlayer::pick(const SimScenarioStep& step) {
    auto* popUp = dynamic_cast<PopUpButton*>(control(step, "pop-up button", step.target));
    if (!popUp) return;
    transcript_.add(session_.clock().now(), "pick", "\"" + step.text + "\" from \"" + step.target + "\"");
    session_.answers().chooseMenuItem(step.text);
    popUp->performClick();
    SimUser::settle();
}

// As a press on the row selects it.
void SimScenarioPlayer::selectRow(const SimScenarioStep& step) {
    SimUser::settle();
    const SimProgramWindows windows(session_.windowServer(), session_.ownApplication().pid());
    const SimProgramControls controls(windows);
    const std::optional<SimProgramControls::Found> row = controls.find("row", step.text);
    auto* table = row ? dynamic_cast<TableView*>(row->view) : nullptr;
    if (!table || !table->arrayController()) {
        fail(session_.clock().now(), "selectRow " + step.text,
             "no row \"" + step.text + "\" in the program's windows " + listed(controls.names("row")));
        return;
    }
    transcript_.add(session_.clock().now(), "selected", "row \"" + step.text + "\"");
    table->arrayController()->setSelectionIndex(row->row);
    SimUser::settle();
}

// A script sends the command to the program, as the desktop's script runner carries it.
void SimScenarioPlayer::script(const SimScenarioStep& step) {
    const std::string source =
        "tell application id \"" + Bundle::mainBundle().bundleIdentifier() + "\"\n" + step.text + "\nend tell\n";
    const Result<std::optional<std::string>> result = session_.scriptRunner().run(source);
    std::string answer;
    if (!result) answer = "error " + std::to_string(result.error().code) + ": " + result.error().message;
    else answer = result->value_or("done");
    transcript_.add(session_.clock().now(), "script", step.text + " → " + answer);
    SimUser::settle();
}

// Someone changes the session's login items outside the program (the system's own settings): the
// list becomes these paths, in this order.
void SimScenarioPlayer::setLoginItems(const std::vector<std::string>& paths) {
    std::string told;
    for (const std::string& path : paths) told += (told.empty() ? "" : ", ") + path;
    transcript_.add(session_.clock().now(), "session", "sets the login items to " + (told.empty() ? "none" : told));
    SimLoginItems& items = session_.loginItems();
    for (const std::string& item : items.items())
        if (std::find(paths.begin(), paths.end(), item) == paths.end()) items.remove(item);
    for (const std::string& path : paths) {
        const std::vector<std::string> now = items.items();
        if (std::find(now.begin(), now.end(), path) == now.end()) items.add(path);
    }
    SimUser::settle();
}

std::optional<ProcessID> SimScenarioPlayer::pidOf(const std::string& applicationName) const {
    for (const RunningApplication& app : session_.workspace().runningApplications())
        if (app.localizedName == applicationName) return app.pid;
    return std::nullopt;
}

void SimScenarioPlayer::post(const SimScenarioStep& step) {
    using PostedKind = SimScenarioStep::Posted::Kind;
    const std::optional<ProcessID> pid = pidOf(step.text);
    if (!pid) return;
    const SimScenarioStep::Posted& posted = step.posted;
    const Point at = posted.at.value_or(session_.events().pointerLocation());
    auto send = [&](EventRef event) {
        event->setFlags((event->flags() & ~kEventFlagMaskModifiers) | posted.modifiers);
        session_.events().postAs(*pid, EventTapLocation::Session, std::move(event));
    };
    const EventType down = posted.button == 0   ? kEventLeftMouseDown
                           : posted.button == 1 ? kEventRightMouseDown
                                                : kEventOtherMouseDown;
    switch (posted.kind) {
        case PostedKind::move: send(Event::makeMouse(nullptr, kEventMouseMoved, at, 0)); break;
        case PostedKind::press: send(Event::makeMouse(nullptr, down, at, posted.button)); break;
        case PostedKind::release: send(Event::makeMouse(nullptr, down + 1, at, posted.button)); break;
        case PostedKind::flags: {
            EventRef flags = Event::make(nullptr);
            flags->setType(kEventFlagsChanged);
            send(std::move(flags));
            break;
        }
        case PostedKind::key:
            send(Event::makeKeyboard(nullptr, posted.key, true));
            send(Event::makeKeyboard(nullptr, posted.key, false));
            break;
    }
    SimUser::settle();
}

void SimScenarioPlayer::setHanging(const std::string& applicationName, bool hangs) {
    const std::optional<ProcessID> pid = pidOf(applicationName);
    if (!pid) return;
    session_.accessibility().application(*pid).setAnswer(hangs ? SimAnswer::hanging() : SimAnswer{});
    transcript_.add(session_.clock().now(), "application", applicationName + (hangs ? " hangs" : " answers again"));
}

// Whether a line of the run (not the player's own verdicts) holds the text, at the step's time
// when it names one.
bool SimScenarioPlayer::matches(const SimScenarioStep& step, const SimTranscriptLine& line) const {
    if (line.kind == "expected") return false;
    if (transcript_.format(line).find(step.text) == std::string::npos) return false;
    return !step.time || std::abs(line.time - transcript_.origin() - *step.time) <= step.tolerance;
}

// Met when a line written since the last expectation that used its lines up holds the text.
void SimScenarioPlayer::expect(const SimScenarioStep& step) {
    narrator_.flushAll();
    std::vector<SimTranscriptLine> lines = transcript_.lines();
    bool seen = false;
    for (size_t i = expectedFrom_; i < lines.size() && !seen; ++i) seen = matches(step, lines[i]);
    if (!step.keep) expectedFrom_ = lines.size();
    if (seen) return;
    unmet_.push_back(step.text);
    transcript_.add(session_.clock().now(), "expected", "not seen: " + step.text);
}

// Met when no line holds the text: among those of the window from this moment on, or else among
// those written since the last expectation that used its lines up (which it leaves for the next).
void SimScenarioPlayer::expectNot(const SimScenarioStep& step) {
    const TimePoint from = session_.clock().now();
    if (step.within) session_.user().rest(*step.within);
    narrator_.flushAll();
    const TimePoint until = session_.clock().now();
    std::vector<SimTranscriptLine> lines = transcript_.lines();
    for (size_t i = step.within ? 0 : expectedFrom_; i < lines.size(); ++i) {
        if (step.within && (lines[i].time < from || lines[i].time > until)) continue;
        if (!matches(step, lines[i])) continue;
        unmet_.push_back("not " + step.text);
        transcript_.add(until, "expected", "seen, though not expected: " + transcript_.format(lines[i]));
        return;
    }
}

}  // namespace platform::sim
