#include "VirtualTime.h"

#include "platform/foundation/time/RunLoop.h"
#include "platform/foundation/time/Thread.h"
#include "tests/support/WakeUps.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {
namespace {

using testing::VirtualTimeTest;
using Trace = std::vector<std::pair<std::string, TimePoint>>;

class RunLoopTest : public VirtualTimeTest {
protected:
    RunLoop& loop = RunLoop::main();
    Trace trace;
    void record(std::string what) { trace.emplace_back(std::move(what), now()); }
    std::shared_ptr<Timer> timer(TimeInterval interval, std::string name, RunLoopMode mode = RunLoopMode::Default,
                                 bool repeats = false) {
        auto t = Timer::make(interval, repeats, [this, name](Timer&) { record(name); });
        loop.addTimer(t, mode);
        return t;
    }
    void stopAt(TimePoint when) {
        loop.performAt(when, [this] { loop.stop(); });
    }
};

TEST_F(RunLoopTest, ItemsDueTogetherRunInTheOrderTheyWereScheduled) {
    timer(0.1, "timer a");
    loop.performAt(0.1, [&] { record("block at 0.1"); });
    timer(0.1, "timer b");
    loop.perform([&] { record("block now"); });
    loop.performAt(0.05, [&] { record("block at 0.05"); });
    stopAt(0.1);
    EXPECT_EQ(loop.runUntil(10), RunLoop::RunResult::Stopped);
    EXPECT_EQ(
        trace,
        (Trace{
            {"block now", 0.0}, {"block at 0.05", 0.05}, {"timer a", 0.1}, {"block at 0.1", 0.1}, {"timer b", 0.1}}));
}

TEST_F(RunLoopTest, RunUntilTimesOutAtItsDeadline) {
    EXPECT_EQ(loop.runUntil(0.5), RunLoop::RunResult::TimedOut);
    EXPECT_EQ(now(), 0.5);
    EXPECT_EQ(loop.runFor(0.25), RunLoop::RunResult::TimedOut);
    EXPECT_EQ(now(), 0.75);
    EXPECT_FALSE(loop.isRunning());
    EXPECT_THROW(loop.runUntil(1, RunLoopMode::Common), std::invalid_argument);
}

TEST_F(RunLoopTest, RunOnceHandlesEverythingDueThenReturns) {
    int fired = 0;
    for (int i = 0; i < 5; ++i) loop.addTimer(Timer::make(0, false, [&](Timer&) { ++fired; }), RunLoopMode::Default);
    EXPECT_EQ(loop.runOnce(RunLoopMode::Default, now()), RunLoop::RunResult::HandledSource);
    EXPECT_EQ(fired, 5);
    EXPECT_EQ(loop.runOnce(RunLoopMode::Default, 2.0), RunLoop::RunResult::TimedOut);
    EXPECT_EQ(now(), 2.0);
    timer(1.0, "later");
    EXPECT_EQ(loop.runOnce(RunLoopMode::Default, 10.0), RunLoop::RunResult::HandledSource);
    EXPECT_EQ(trace, (Trace{{"later", 3.0}}));
}

TEST_F(RunLoopTest, RepeatingTimerReArmsFromItsFireDateSkippingMissedFires) {
    int fires = 0;
    auto t = Timer::scheduled(0.1, true, [&](Timer& self) {
        record("fire");
        if (++fires == 1) time.clock.sleepFor(0.25);  // misses the fires due at 0.2 and 0.3
        if (fires == 3) self.invalidate();
    });
    EXPECT_TRUE(t->repeats());
    EXPECT_EQ(t->timeInterval(), 0.1);
    loop.runUntil(1.0);
    ASSERT_EQ(trace.size(), 3u);
    EXPECT_NEAR(trace[0].second, 0.1, 1e-12);
    EXPECT_NEAR(trace[1].second, 0.4, 1e-12);
    EXPECT_NEAR(trace[2].second, 0.5, 1e-12);
}

TEST_F(RunLoopTest, SetFireDateMovesAPendingTimer) {
    auto a = timer(1.0, "a");
    auto b = timer(2.0, "b");
    auto c = timer(5.0, "c");
    a->setFireDate(3.0);
    EXPECT_EQ(a->fireDate(), 3.0);
    EXPECT_EQ(a->timeRemaining(), 3.0);
    c->setFireDate(-1.0);  // in the past: fires at the next pass, before anything due later
    loop.runUntil(4.0);
    EXPECT_EQ(trace, (Trace{{"c", 0.0}, {"b", 2.0}, {"a", 3.0}}));
    EXPECT_FALSE(a->isValid());
    EXPECT_EQ(a->timeRemaining(), 0.0);
}

TEST_F(RunLoopTest, SetFireDateOfATimerMadeEarlierSortsItAmongItemsDueThen) {
    auto early = timer(1.0, "moved");
    loop.performAt(2.0, [&] { record("block"); });
    early->setFireDate(2.0);  // rescheduled after the block: runs after it
    loop.runUntil(3.0);
    EXPECT_EQ(trace, (Trace{{"block", 2.0}, {"moved", 2.0}}));
}

TEST_F(RunLoopTest, ATimerCanInvalidateItselfAndReleasesItsCallback) {
    auto token = std::make_shared<int>(0);
    std::weak_ptr<int> watch = token;
    int fires = 0;
    std::weak_ptr<Timer> weak;
    {
        auto t = Timer::scheduled(0.1, true, [&fires, token = std::move(token)](Timer& self) {
            ++fires;
            EXPECT_TRUE(self.isValid());
            self.invalidate();
            EXPECT_FALSE(self.isValid());
        });
        weak = t;
    }  // the loop keeps the timer alive
    loop.runUntil(1.0);
    EXPECT_EQ(fires, 1);
    EXPECT_TRUE(watch.expired());  // the callback (and what it held) is gone
    EXPECT_TRUE(weak.expired());   // and the loop let the timer go
}

TEST_F(RunLoopTest, AOneShotTimerIsValidDuringItsCallbackAndInvalidAfter) {
    bool validInside = false;
    auto t = Timer::scheduled(0.2, false, [&](Timer& self) { validInside = self.isValid(); });
    EXPECT_NEAR(t->timeRemaining(), 0.2, 1e-12);
    loop.runUntil(1.0);
    EXPECT_TRUE(validInside);
    EXPECT_FALSE(t->isValid());
}

TEST_F(RunLoopTest, AOneShotTimerMovedInItsCallbackFiresAgain) {
    int fires = 0;
    Timer::scheduled(0.1, false, [&](Timer& self) {
        record("fire");
        if (++fires == 1) self.setFireDate(now() + 0.5);
    });
    loop.runUntil(1.0);
    EXPECT_EQ(trace, (Trace{{"fire", 0.1}, {"fire", 0.6}}));
}

// A disarmed timer keeps its callback and its loop and fires again once armed; disarmed from its
// own callback, a one-shot timer stays valid and a repeating one stops repeating.
TEST_F(RunLoopTest, ADisarmedTimerWaitsWithoutWakingTheLoopUntilArmedAgain) {
    auto once = timer(0.5, "once");
    auto repeating = timer(0.25, "repeating", RunLoopMode::Default, true);
    once->disarm();
    repeating->disarm();
    EXPECT_EQ(mainLoopWakeUps(2.0), 0);
    EXPECT_TRUE(once->isValid());
    EXPECT_TRUE(repeating->isValid());
    once->setFireDate(now() + 0.5);
    repeating->setFireDate(now() + 0.25);
    loop.runUntil(now() + 0.625);
    EXPECT_EQ(trace, (Trace{{"repeating", 2.25}, {"once", 2.5}, {"repeating", 2.5}}));
    EXPECT_FALSE(once->isValid());  // a one-shot timer that fired is done

    trace.clear();
    int fires = 0;
    auto reusable = Timer::scheduled(0.25, false, [&](Timer& self) {
        record("reusable");
        ++fires;
        self.disarm();
    });
    repeating->disarm();
    loop.runUntil(now() + 1.0);
    EXPECT_TRUE(reusable->isValid());
    reusable->setFireDate(now() + 0.25);
    loop.runUntil(now() + 1.0);
    EXPECT_EQ(trace, (Trace{{"reusable", 2.875}, {"reusable", 3.875}}));
    EXPECT_EQ(fires, 2);
    reusable->invalidate();
    repeating->invalidate();
    reusable->setFireDate(now());
    EXPECT_EQ(mainLoopWakeUps(1.0), 0);
}

// What a timer's callback does to its own timer at the first fire decides what comes after:
// nothing (one-shot retired, repeating re-armed), moved, disarmed, moved then disarmed, disarmed
// then added again, ended, or a throw out of the callback. A timer still valid afterwards can be
// armed again and fires once more.
TEST_F(RunLoopTest, WhatATimersCallbackDoesToItDecidesItsNextFire) {
    enum class Act { Nothing, Move, Disarm, MoveThenDisarm, DisarmThenAdd, Invalidate, Throw };
    struct Case {
        Act act;
        bool repeats;
        std::vector<TimePoint> fires;  // from the start, the first at 0.25, until 1.125
        bool validAfter;
    };
    const std::vector<TimePoint> every{0.25, 0.5, 0.75, 1.0};
    const Case cases[] = {
        {Act::Nothing, false, {0.25}, false},       {Act::Nothing, true, every, true},
        {Act::Move, false, {0.25, 0.75}, false},    {Act::Move, true, {0.25, 0.75, 1.0}, true},
        {Act::Disarm, false, {0.25}, true},         {Act::Disarm, true, {0.25}, true},
        {Act::MoveThenDisarm, false, {0.25}, true}, {Act::MoveThenDisarm, true, {0.25}, true},
        {Act::DisarmThenAdd, false, {0.25}, false}, {Act::DisarmThenAdd, true, every, true},
        {Act::Invalidate, false, {0.25}, false},    {Act::Invalidate, true, {0.25}, false},
        {Act::Throw, false, {0.25}, true},          {Act::Throw, true, {0.25}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "act " << static_cast<int>(c.act) << (c.repeats ? ", repeating" : ", one-shot"));
        const TimePoint start = now();
        std::vector<TimePoint> fires;
        auto t = Timer::make(0.25, c.repeats, [&](Timer& self) {
            fires.push_back(now() - start);
            if (fires.size() > 1) return;
            switch (c.act) {
                case Act::Nothing: break;
                case Act::Move: self.setFireDate(now() + 0.5); break;
                case Act::Disarm: self.disarm(); break;
                case Act::MoveThenDisarm:
                    self.setFireDate(now() + 0.5);
                    self.disarm();
                    break;
                case Act::DisarmThenAdd:
                    self.disarm();
                    loop.addTimer(self.shared_from_this(), RunLoopMode::Default);
                    break;
                case Act::Invalidate: self.invalidate(); break;
                case Act::Throw: throw std::runtime_error("callback failed");
            }
        });
        loop.addTimer(t, RunLoopMode::Default);
        if (c.act == Act::Throw) {
            EXPECT_THROW(loop.runUntil(start + 1.125), std::runtime_error);
        }
        loop.runUntil(start + 1.125);
        EXPECT_EQ(fires, c.fires);
        EXPECT_EQ(t->isValid(), c.validAfter);
        t->setFireDate(now() + 0.125);
        loop.runUntil(now() + 0.25);
        EXPECT_EQ(fires.size(), c.fires.size() + (c.validAfter ? 1 : 0));
        t->invalidate();
    }
}

TEST_F(RunLoopTest, ANestedRunFiresOnlyTheTimersOfItsModeAndEveryBlock) {
    std::vector<std::pair<std::string, RunLoopMode>> modes;
    auto note = [&](const std::string& what) {
        record(what);
        modes.emplace_back(what, loop.currentMode());
    };
    auto menu = Timer::make(0.05, false, [&](Timer&) {
        note("menu opens");
        EXPECT_EQ(loop.runUntil(0.3, RunLoopMode::EventTracking), RunLoop::RunResult::TimedOut);
        note("menu closed");
    });
    loop.addTimer(menu, RunLoopMode::Default);
    auto defaultOnly = Timer::make(0.1, false, [&](Timer&) { note("default timer"); });
    loop.addTimer(defaultOnly, RunLoopMode::Default);
    auto common = Timer::make(0.1, false, [&](Timer&) { note("common timer"); });
    loop.addTimer(common, RunLoopMode::Common);
    auto modal = Timer::make(0.12, false, [&](Timer&) { note("modal timer"); });
    loop.addTimer(modal, RunLoopMode::Modal);
    loop.performAt(0.15, [&] { note("block"); });
    stopAt(0.5);

    loop.runUntil(1.0);
    EXPECT_EQ(trace, (Trace{{"menu opens", 0.05},
                            {"common timer", 0.1},
                            {"block", 0.15},
                            {"menu closed", 0.3},
                            {"default timer", 0.3}}));
    EXPECT_EQ(modes[1].second, RunLoopMode::EventTracking);
    EXPECT_EQ(modes[3].second, RunLoopMode::Default);
    EXPECT_TRUE(modal->isValid());  // never ran: no Modal run
}

TEST_F(RunLoopTest, StopEndsTheInnermostRunOnly) {
    RunLoop::RunResult inner{};
    Timer::scheduled(0.1, false, [&](Timer&) {
        inner = loop.runUntil(5.0, RunLoopMode::Modal);
        record("inner returned");
    });
    loop.addTimer(Timer::make(0.2, false, [&](Timer&) { loop.stop(); }), RunLoopMode::Common);
    loop.addTimer(Timer::make(0.3, false, [&](Timer&) { loop.stop(); }), RunLoopMode::Default);
    EXPECT_EQ(loop.runUntil(10.0), RunLoop::RunResult::Stopped);
    EXPECT_EQ(inner, RunLoop::RunResult::Stopped);
    EXPECT_EQ(trace, (Trace{{"inner returned", 0.2}}));
    EXPECT_EQ(now(), 0.3);
}

TEST_F(RunLoopTest, ASourceSignalledFromAWorkerIsPerformedOnceInItsMode) {
    auto source = std::make_shared<RunLoopSource>([&] { record("performed"); });
    loop.addSource(source, RunLoopMode::Default);
    Thread worker("tap", [&] {
        time.clock.sleepFor(0.2);
        source->signal();
        source->signal();  // coalesced with the first
    });
    EXPECT_EQ(loop.runUntil(0.5, RunLoopMode::Modal), RunLoop::RunResult::TimedOut);
    EXPECT_TRUE(trace.empty());  // not a Modal source
    loop.runUntil(1.0);
    EXPECT_EQ(trace, (Trace{{"performed", 0.5}}));
    worker.join();

    source->signal();
    loop.removeSource(source, RunLoopMode::Default);
    loop.runUntil(2.0);
    EXPECT_EQ(trace.size(), 1u);
    source->invalidate();
    EXPECT_FALSE(source->isValid());
}

// One call per pass that did something, after everything the pass handled; none while idle.
TEST_F(RunLoopTest, AnObserverRunsOnceAfterEachPassThatHandledSomethingInItsModes) {
    auto observer = RunLoopObserver::make([&] { record("observer"); });
    loop.addObserver(observer, RunLoopMode::Common);
    for (const char* name : {"block 1", "block 2", "block 3"}) loop.perform([&, name] { record(name); });
    timer(0.5, "timer", RunLoopMode::Default);
    loop.runUntil(10.0);
    EXPECT_EQ(trace, (Trace{{"block 1", 0.0},
                            {"block 2", 0.0},
                            {"block 3", 0.0},
                            {"observer", 0.0},
                            {"timer", 0.5},
                            {"observer", 0.5}}));

    // Added for one mode only: a run in another mode does not call it.
    trace.clear();
    auto modalOnly = RunLoopObserver::make([&] { record("modal observer"); });
    loop.addObserver(modalOnly, RunLoopMode::Modal);
    loop.removeObserver(observer, RunLoopMode::Default);
    loop.perform([&] { record("default block"); });
    loop.runOnce(RunLoopMode::Default, now() + 1);
    loop.perform([&] { record("modal block"); });
    loop.runOnce(RunLoopMode::Modal, now() + 1);
    EXPECT_EQ(trace,
              (Trace{{"default block", 10.0}, {"modal block", 10.0}, {"observer", 10.0}, {"modal observer", 10.0}}));
}

// Each ends for good: not called again, and what its callback holds is let go once the pass is
// done with it.
TEST_F(RunLoopTest, AnObserverMayEndItselfOrAnotherWhileItRuns) {
    std::shared_ptr<RunLoopObserver> first, second, third;
    auto held = std::make_shared<int>(2);
    const std::weak_ptr<int> heldBySecond = held;
    first = RunLoopObserver::make([&] {
        record("first");
        first->invalidate();
        second->invalidate();
    });
    second = RunLoopObserver::make([&, held] { record("second " + std::to_string(*held)); });
    held.reset();
    third = RunLoopObserver::make([&] { record("third"); });
    for (const auto& observer : {first, second, third}) loop.addObserver(observer, RunLoopMode::Default);
    for (int pass = 0; pass < 2; ++pass) {
        loop.perform([] {});
        loop.runOnce(RunLoopMode::Default, now() + 1);
    }
    EXPECT_EQ(trace, (Trace{{"first", 0.0}, {"third", 0.0}, {"third", 0.0}}));
    EXPECT_FALSE(second->isValid());
    EXPECT_TRUE(heldBySecond.expired());
}

// Another thread may end an observer while it runs: the callback lives until the call is over
// (the sanitizer sees any use after it went), and is let go after the pass.
TEST_F(RunLoopTest, AnObserverEndedByAnotherThreadWhileItRunsFinishesItsCall) {
    std::shared_ptr<RunLoopObserver> observer;
    auto held = std::make_shared<std::string>("still here");
    const std::weak_ptr<std::string> heldByCallback = held;
    observer = RunLoopObserver::makeScheduled([&, held] {
        Thread ender("ender", [&] { observer->invalidate(); });
        ender.join();
        record(*held);
    });
    held.reset();
    loop.addObserver(observer, RunLoopMode::Default);
    observer->schedule();
    loop.runOnce(RunLoopMode::Default, now() + 1);
    EXPECT_EQ(trace, (Trace{{"still here", 0.0}}));
    EXPECT_TRUE(heldByCallback.expired());
}

// An observer asked for by another's callback is called in the same pass, after it, whatever
// their order; one asked for by its own callback waits for a later pass; none runs twice in one.
TEST_F(RunLoopTest, ObserversAskedForDuringAPassRunInItOnceEach) {
    std::shared_ptr<RunLoopObserver> first, second, third;
    bool asking = true;
    first = RunLoopObserver::makeScheduled([&] { record("first"); });
    second = RunLoopObserver::makeScheduled([&] {
        record("second");
        if (!std::exchange(asking, false)) return;
        for (const auto& observer : {first, second, third}) observer->schedule();
    });
    third = RunLoopObserver::makeScheduled([&] { record("third"); });
    for (const auto& observer : {first, second, third}) loop.addObserver(observer, RunLoopMode::Default);
    second->schedule();
    loop.perform([] {});
    loop.runOnce(RunLoopMode::Default, now() + 1);
    EXPECT_EQ(trace, (Trace{{"second", 0.0}, {"first", 0.0}, {"third", 0.0}}));
    trace.clear();
    loop.runOnce(RunLoopMode::Default, now() + 1);
    EXPECT_EQ(trace, (Trace{{"second", 0.0}}));
}

// Called only when asked, once however often it was asked; asked outside a pass, before the loop
// waits, which wakes nothing.
TEST_F(RunLoopTest, AScheduledObserverRunsOnceAtTheEndOfThePassThatAskedForIt) {
    std::shared_ptr<RunLoopObserver> observer = RunLoopObserver::makeScheduled([&] { record("observer"); });
    loop.addObserver(observer, RunLoopMode::Common);
    loop.perform([&] { record("block"); });
    loop.runOnce(RunLoopMode::Default, now() + 1);
    loop.perform([&] {
        record("asking block");
        observer->schedule();
        observer->schedule();
    });
    timer(0.5, "timer");
    loop.runUntil(1.0);
    EXPECT_EQ(trace, (Trace{{"block", 0.0}, {"asking block", 0.0}, {"observer", 0.0}, {"timer", 0.5}}));

    trace.clear();
    observer->schedule();
    EXPECT_EQ(mainLoopWakeUps(1.0, RunLoopMode::EventTracking), 0);
    EXPECT_EQ(trace, (Trace{{"observer", 1.0}}));

    // Asked for in a run of a mode it was not added for: it waits for a pass of its own modes.
    trace.clear();
    auto modalOnly = RunLoopObserver::makeScheduled([&] { record("modal observer"); });
    loop.addObserver(modalOnly, RunLoopMode::Modal);
    modalOnly->schedule();
    loop.runFor(0.5, RunLoopMode::Default);
    EXPECT_TRUE(trace.empty());
    loop.perform([] {});
    loop.runOnce(RunLoopMode::Modal, now() + 1);
    EXPECT_EQ(trace, (Trace{{"modal observer", 2.5}}));
    observer->invalidate();
    observer->schedule();
    EXPECT_EQ(mainLoopWakeUps(1.0), 0);
}

TEST_F(RunLoopTest, AWorkerThreadHasARunLoopOfItsOwn) {
    Trace inWorker;
    Thread worker("worker", [&] {
        RunLoop& own = RunLoop::current();
        EXPECT_NE(&own, &RunLoop::main());
        Timer::scheduled(0.3, false, [&](Timer&) { inWorker.emplace_back("worker timer", now()); });
        own.runUntil(1.0);
    });
    worker.join();
    EXPECT_EQ(inWorker, (Trace{{"worker timer", 0.3}}));
    EXPECT_EQ(now(), 1.0);
}

TEST(RunLoopMain, ResetMainForgetsTheLoopAndItsItems) {
    testing::VirtualTime time;
    bool ran = false;
    RunLoop::main().perform([&] { ran = true; });
    auto t = Timer::scheduled(1.0, false, [](Timer&) {});
    auto disarmed = Timer::scheduled(1.0, true, [](Timer&) {});
    disarmed->disarm();
    RunLoop::resetMain();
    EXPECT_FALSE(t->isValid());
    EXPECT_FALSE(disarmed->isValid());
    disarmed->setFireDate(0.5);  // the loop is gone: nothing to arm it on
    RunLoop::main().runUntil(2.0);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace platform
