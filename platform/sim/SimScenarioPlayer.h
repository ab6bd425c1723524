#pragma once

#include "platform/sim/SimScenario.h"
#include "platform/sim/SimWindowDragging.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class View;
}

namespace platform::sim {

class Session;
class SimSessionNarrator;
class SimTranscript;
struct SimTranscriptLine;

// The scenario's user: builds the scenario's world in a session and then does what its
// timeline says, on the session's clock, on the main thread. While it plays, the simulated
// applications' windows can be dragged by their title strips.
class SimScenarioPlayer {
public:
    // Called at each snapshot step with its name, the screens showing the applications'
    // windows as they lie.
    using SnapshotHook = std::function<void(const std::string& name)>;
    // Called before each step with the step's moment on the clock; pacing in real time
    // waits there.
    using PaceHook = std::function<void(TimePoint moment)>;
    // Called at each choose step with the click's name, as the user picks it in the program's
    // clicks panel; answers whether the program has such a click.
    using ChooseHook = std::function<bool(const std::string& clickName)>;
    // The names a choose step may pick, for telling a tester who named another.
    using ChoicesHook = std::function<std::vector<std::string>()>;
    // Asked before each step: true once the program has ended (the user quit it), so that the
    // rest of the timeline is not played.
    using EndedHook = std::function<bool()>;
    struct Hooks {
        SnapshotHook snapshot;
        ChooseHook choose;
        ChoicesHook choices;
        PaceHook pace;
        EndedHook ended;
    };

    SimScenarioPlayer(Session& session, SimTranscript& transcript, SimSessionNarrator& narrator);

    // Screens, cursor, applications with their windows (shown by the window server), the
    // accessibility permission and the settings. Before the program starts.
    static void buildWorld(Session& session, const SimScenario& scenario);

    // Plays the timeline from now; answers the expectations that were not met and the steps that
    // found nothing to act on (a click or button not there, a menu or alert answer naming what it
    // did not have, an answer nothing showed to take), each also told as an "expected" line that
    // says what there was.
    std::vector<std::string> play(const SimScenario& scenario, const Hooks& hooks);

private:
    void perform(const SimScenarioStep& step, const Hooks& hooks);
    // A step that found nothing to act on.
    void fail(TimePoint time, std::string what, const std::string& told);
    // The menus and alerts shown since the last look whose scripted answers named nothing there.
    void checkAnswers();
    void expect(const SimScenarioStep& step);
    void expectNot(const SimScenarioStep& step);
    bool matches(const SimScenarioStep& step, const SimTranscriptLine& line) const;
    void post(const SimScenarioStep& step);
    void describe(const std::string& windowName);
    // The enabled control of that kind and name in the program's shown windows; a step that
    // finds none fails, telling what there is.
    View* control(const SimScenarioStep& step, const std::string& kind, const std::string& name);
    void record(const SimScenarioStep& step);
    void pick(const SimScenarioStep& step);
    void selectRow(const SimScenarioStep& step);
    void script(const SimScenarioStep& step);
    void setLoginItems(const std::vector<std::string>& paths);
    void setHanging(const std::string& applicationName, bool hangs);
    std::optional<ProcessID> pidOf(const std::string& applicationName) const;

    Session& session_;
    SimTranscript& transcript_;
    SimSessionNarrator& narrator_;
    SimWindowDragging windowDragging_;
    int fingers_ = 0;
    size_t expectedFrom_ = 0;
    uint64_t menusChecked_ = 0;
    uint64_t alertsChecked_ = 0;
    std::vector<std::string> unmet_;
};

}  // namespace platform::sim
