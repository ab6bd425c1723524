#include "VXKit/services/VXShakeRecognizer.h"

#include <gtest/gtest.h>

#include <vector>

using platform::Point;
using platform::TimePoint;

namespace {

struct Sample {
    TimePoint at;
    Point position;
};

// Positions along a back-and-forth path on y = 500, a sample every 0.01 s moving `step` points,
// turning at each x of `turns`.
std::vector<Sample> swings(double startX, std::vector<double> turns, double step, TimePoint start = 0) {
    std::vector<Sample> samples;
    double x = startX;
    TimePoint t = start;
    samples.push_back({t, {x, 500}});
    for (double turn : turns) {
        const double direction = turn > x ? 1 : -1;
        while ((turn - x) * direction > 0) {
            x += direction * std::min(step, (turn - x) * direction);
            t += 0.01;
            samples.push_back({t, {x, 500}});
        }
    }
    return samples;
}

// The positions at which shakes completed.
std::vector<Point> shakes(const std::vector<Sample>& samples) {
    VXShakeRecognizer recognizer(0);
    std::vector<Point> found;
    for (const Sample& s : samples)
        if (recognizer.notePointerAt(s.position, s.at)) found.push_back(s.position);
    return found;
}

TEST(VXShakeRecognizerTest, QuickSwingsBackAndForthAreAShakeAtTheThirdTurn) {
    // Right, left, right and left: turns at 400, 300 and 400; the first position kept after the
    // third turn is 380.
    EXPECT_EQ(shakes(swings(300, {400, 300, 400, 300}, 20)), (std::vector<Point>{{380, 500}}));
    // Steps of 6 points are gathered into kept positions 12 points apart (306, 318, ... 390):
    // the turns show at 390 and 304, and the shake at the first kept position back, 376.
    EXPECT_EQ(shakes(swings(300, {400, 300, 400, 300}, 6)), (std::vector<Point>{{376, 500}}));
    // Going on shaking makes another one once three more turns have come.
    EXPECT_EQ(shakes(swings(300, {400, 300, 400, 300, 400, 300, 400}, 20)).size(), 2u);
}

TEST(VXShakeRecognizerTest, MotionsThatAreNoShake) {
    const struct {
        const char* name;
        std::vector<Sample> samples;
    } cases[] = {
        // 60-point swings whose turning points drift by 50 points.
        {"drifting", swings(300, {360, 350, 410, 400, 460, 450, 510}, 20)},
        // The third turn 60 points past the first.
        {"overshooting", swings(300, {400, 300, 460, 300}, 20)},
        // Steps of 3 points are gathered until they pass 10: only every fourth sample is kept,
        // and the third turn comes too late after the first.
        {"slow", swings(300, {400, 300, 400, 300}, 3)},
        {"one way", swings(300, {900}, 20)},
        // Swings longer than 200 points.
        {"wide", swings(300, {520, 300, 520, 300}, 40)},
    };
    for (const auto& c : cases) EXPECT_TRUE(shakes(c.samples).empty()) << c.name;
}

TEST(VXShakeRecognizerTest, SmallStepsAreGatheredAndAPauseStartsAnew) {
    VXShakeRecognizer recognizer(0);
    // The first two positions are kept as they come.
    EXPECT_FALSE(recognizer.notePointerAt({300, 500}, 0.01));
    EXPECT_FALSE(recognizer.notePointerAt({310, 500}, 0.02));
    // Then nothing within 10 points of the last kept position counts, however long it takes.
    for (double x : {312.0, 315.0, 320.0}) EXPECT_FALSE(recognizer.notePointerAt({x, 500}, 0.03));
    // A swing back and forth that starts after a pause: the resumed position is a turn, so
    // two real turns make a shake.
    TimePoint t = 1.0;
    bool shook = false;
    for (double x : {340.0, 370.0, 400.0, 370.0, 340.0, 310.0, 340.0, 370.0}) {
        t += 0.02;
        shook = recognizer.notePointerAt({x, 500}, t);
        if (shook) break;
    }
    EXPECT_TRUE(shook);
}

}  // namespace
