#include "platform/foundation/CoalescedSaver.h"

#include "tests/platform/VirtualTime.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

using platform::CoalescedSaver;
using platform::Thread;
using platform::TimePoint;
using platform::testing::VirtualTimeTest;

namespace {

// What each save saw: when it began and on which thread.
struct Saves {
    struct Save {
        TimePoint at;
        std::string thread;
    };
    std::mutex mutex;
    std::vector<Save> list;
    bool answer = true;
    double lasts = 0;  // seconds each save takes on the clock

    std::function<bool()> function(platform::Clock& clock) {
        return [this, &clock] {
            {
                std::lock_guard lock(mutex);
                list.push_back({clock.now(), Thread::currentName()});
            }
            if (lasts > 0) clock.sleepFor(lasts);  // a slow disk
            return answer;
        };
    }
    std::vector<TimePoint> times() {
        std::lock_guard lock(mutex);
        std::vector<TimePoint> times;
        for (const Save& save : list) times.push_back(save.at);
        return times;
    }
};

void expectTimes(const std::vector<TimePoint>& actual, const std::vector<TimePoint>& expected) {
    ASSERT_EQ(actual.size(), expected.size()) << ::testing::PrintToString(actual);
    for (size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << "save " << i;
}

class CoalescedSaverTest : public VirtualTimeTest {
protected:
    Saves saves;
    std::unique_ptr<CoalescedSaver> saver =
        std::make_unique<CoalescedSaver>("saver", saves.function(time.clock), CoalescedSaver::Timing{0.5, 5.0});
};

std::vector<TimePoint> every(double step, TimePoint from, TimePoint to) {
    std::vector<TimePoint> moments;
    for (int i = 0; from + i * step <= to + 1e-9; ++i) moments.push_back(from + i * step);
    return moments;
}

}  // namespace

// A burst is saved once, a quiet while after its last change, on the saver's thread; a steady
// stream is saved at least every longest delay; nothing is saved while nothing changes.
TEST_F(CoalescedSaverTest, ChangesAreSavedOnceAQuietWhileAfterTheLastOfABurst) {
    const struct {
        const char* name;
        std::vector<TimePoint> changes;
        std::vector<TimePoint> saves;
    } cases[] = {
        {"one change", {0}, {0.5}},
        {"a burst", every(0.15, 0, 1.95), {2.45}},
        {"two bursts", {0, 0.2, 3, 3.4}, {0.7, 3.9}},
        {"a steady stream", every(0.3, 0, 12), {5, 10.1, 12.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TimePoint start = now();
        for (TimePoint change : c.changes) {
            time.clock.sleepUntil(start + change);
            saver->markChanged();
        }
        time.clock.sleepFor(100);
        std::vector<TimePoint> relative;
        for (TimePoint at : saves.times()) relative.push_back(at - start);
        expectTimes(relative, c.saves);
        for (const auto& save : saves.list) EXPECT_EQ(save.thread, "saver");
        saves.list.clear();
    }
}

// saveNow saves at once, answers the save's result, and leaves nothing for the quiet while; a
// failed save waits for the next change.
TEST_F(CoalescedSaverTest, SaveNowSavesAtOnceAndAnswers) {
    saver->markChanged();
    saves.answer = false;
    EXPECT_FALSE(saver->saveNow());
    expectTimes(saves.times(), {0});
    time.clock.sleepFor(100);
    expectTimes(saves.times(), {0});

    saves.answer = true;
    EXPECT_TRUE(saver->saveNow());  // with nothing changed too: the save decides what is due
    expectTimes(saves.times(), {0, 100});
    EXPECT_EQ(saves.list.back().thread, "saver");
}

// The thread that changes things is never held up by a save: it goes on while a slow one runs,
// and only saveNow waits, for the save under way and then its own.
TEST_F(CoalescedSaverTest, ASlowSaveDoesNotHoldUpTheChangingThread) {
    saves.lasts = 2;
    saver->markChanged();
    time.clock.sleepUntil(0.6);  // the save began at 0.5 and runs until 2.5
    saver->markChanged();
    EXPECT_DOUBLE_EQ(now(), 0.6);
    EXPECT_TRUE(saver->saveNow());
    EXPECT_DOUBLE_EQ(now(), 4.5);
    expectTimes(saves.times(), {0.5, 2.5});
}

TEST_F(CoalescedSaverTest, DestroyingTheSaverSavesWhatChanged) {
    saver.reset();
    EXPECT_TRUE(saves.times().empty());

    saver = std::make_unique<CoalescedSaver>("saver", saves.function(time.clock));
    saver->markChanged();
    saver.reset();
    expectTimes(saves.times(), {0});
    EXPECT_EQ(saves.list.back().thread, "saver");
}
