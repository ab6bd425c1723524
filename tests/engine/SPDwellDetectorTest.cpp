#include "app/engine/SPDwellDetector.h"

#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using platform::Point;
using platform::TimePoint;
using Lines = std::vector<std::string>;

namespace {

// One thing that happens to the detector, at a time of the row's own making.
struct Step {
    enum class Op { start, stop, reset, move, penNear, penAway, fire, dwelled } op;
    TimePoint time = 0;
    Point at{};
};
Step startAt(TimePoint t) { return {Step::Op::start, t}; }
Step stop() { return {Step::Op::stop}; }
Step reset() { return {Step::Op::reset}; }
Step moveTo(double x, double y, TimePoint t) { return {Step::Op::move, t, {x, y}}; }
Step penNear() { return {Step::Op::penNear}; }
Step penAway() { return {Step::Op::penAway}; }
Step fireAt(TimePoint t) { return {Step::Op::fire, t}; }
Step dwelledAt(TimePoint t) { return {Step::Op::dwelled, t}; }

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", s);
    return text;
}

// What the detector answered to each move, wake and question, one line each.
std::string play(SPDwellDetector& d, const Step& step) {
    using Kind = SPDwellDetector::Verdict::Kind;
    switch (step.op) {
        case Step::Op::start: d.startDwellDetect(step.time); return {};
        case Step::Op::stop: d.stopDwellDetect(); return {};
        case Step::Op::reset: d.reset(); return {};
        case Step::Op::penNear: d.setTabletProximity(true); return {};
        case Step::Op::penAway: d.setTabletProximity(false); return {};
        case Step::Op::move: return d.mouseMoved(step.at, step.time) ? "due " + seconds(d.deadline()) : "stays";
        case Step::Op::dwelled: return "dwelled " + seconds(d.dwelledTime(step.time));
        case Step::Op::fire: break;
    }
    const SPDwellDetector::Verdict v = d.timerFired(step.time);
    switch (v.kind) {
        case Kind::none: return "nothing";
        case Kind::dwell: return "dwell at " + seconds(v.time);
        case Kind::dwellIgnore: return "ignored dwell at " + seconds(v.time);
        case Kind::rearm: return "rearm until " + seconds(v.time);
    }
    return {};
}

struct Row {
    const char* what;
    double dwellTime;
    std::vector<Step> steps;
    Lines answers;
    double dwellRadius = 2.0;
};

const Row kRows[] = {
    {"rests one dwell time after the start", 0.6, {startAt(1), fireAt(1.6)}, {"dwell at 1.6"}},
    {"a wake a hair early is due, and ends detection",
     0.6,
     {startAt(1), fireAt(1.6 - 1e-10), fireAt(2)},
     {"dwell at 1.6", "nothing"}},
    {"a move onto the circle's edge stays",
     0.6,
     {startAt(0), moveTo(2, 0, 0.3), fireAt(0.6)},
     {"stays", "dwell at 0.6"}},
    {"a move out of the circle pushes the dwell back and re-centres",
     0.6,
     {startAt(0), moveTo(2.5, 0, 0.3), fireAt(0.6), moveTo(4.5, 0, 0.7), moveTo(5, 0, 0.8), fireAt(0.9)},
     {"due 0.9", "rearm until 0.9", "stays", "due 1.4", "rearm until 1.4"}},
    {"under 0.185 s every move pushes back, a move to the same point does not",
     0.184,
     {startAt(0), moveTo(0.5, 0, 0.1), moveTo(0.5, 0, 0.2), fireAt(0.284)},
     {"due 0.284", "stays", "dwell at 0.284"}},
    {"at 0.185 s the dwell radius applies", 0.185, {startAt(0), moveTo(2, 0, 0.1)}, {"stays"}},
    {"a pen near widens the circle by 3 points",
     0.6,
     {penNear(), startAt(0), moveTo(4.9, 0, 0.1), moveTo(5.5, 0, 0.2)},
     {"stays", "due 0.8"}},
    {"a pen near widens no circle of radius 0", 0.1, {penNear(), startAt(0), moveTo(0.5, 0, 0.05)}, {"due 0.15"}},
    {"the first dwell after the pen leaves is ignored, later dwells click",
     0.6,
     {penNear(), startAt(0), fireAt(0.6), penAway(), startAt(1), fireAt(1.6), startAt(2), fireAt(2.6)},
     {"dwell at 0.6", "ignored dwell at 1.6", "dwell at 2.6"}},
    {"a pen that comes near again costs another dwell when it leaves",
     0.6,
     {penNear(), penAway(), startAt(0), fireAt(0.6), penNear(), penAway(), startAt(1), fireAt(1.6)},
     {"ignored dwell at 0.6", "ignored dwell at 1.6"}},
    {"a pen that never left costs nothing", 0.6, {penNear(), startAt(0), fireAt(0.6)}, {"dwell at 0.6"}},
    {"a reset forgets the pen that left",
     0.6,
     {penNear(), penAway(), reset(), startAt(0), fireAt(0.6)},
     {"dwell at 0.6"}},
    {"stopped, the wake finds nothing and moves re-centre nothing",
     0.6,
     {startAt(0), stop(), moveTo(50, 0, 0.1), fireAt(0.6), startAt(1), moveTo(1, 0, 1.1), fireAt(1.6)},
     {"stays", "nothing", "stays", "dwell at 1.6"}},
    {"a new start keeps the circle where the last dwell left it",
     0.6,
     {startAt(0), moveTo(10, 0, 0.1), fireAt(0.7), startAt(1), moveTo(11, 0, 1.1), moveTo(1, 0, 1.2)},
     {"due 0.7", "dwell at 0.7", "stays", "due 1.8"}},
    {"a reset centres the circle at the origin",
     0.6,
     {startAt(0), moveTo(10, 0, 0.1), fireAt(0.7), reset(), startAt(1), moveTo(1, 0, 1.1), moveTo(10, 0, 1.2)},
     {"due 0.7", "dwell at 0.7", "stays", "due 1.8"}},
    {"the dwelled time counts from the last push back; the whole dwell time when not detecting",
     0.6,
     {dwelledAt(5), startAt(1), dwelledAt(1.25), moveTo(3, 0, 1.5), dwelledAt(1.75), stop(), dwelledAt(1.8)},
     {"dwelled 0.6", "dwelled 0.25", "due 2.1", "dwelled 0.25", "dwelled 0.6"}},
};

class SPDwellDetectorSequence : public ::testing::TestWithParam<Row> {};

TEST_P(SPDwellDetectorSequence, MovesAndWakesGiveDwells) {
    const Row& row = GetParam();
    SPDwellDetector detector;
    detector.setDwellTime(row.dwellTime);
    detector.setDwellRadius(row.dwellRadius);
    Lines answers;
    for (const Step& step : row.steps)
        if (std::string line = play(detector, step); !line.empty()) answers.push_back(line);
    EXPECT_EQ(answers, row.answers);
}
INSTANTIATE_TEST_SUITE_P(, SPDwellDetectorSequence, ::testing::ValuesIn(kRows), rowsNamedBy(&Row::what));

}  // namespace
