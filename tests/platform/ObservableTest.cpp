#include "platform/foundation/Observable.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using platform::Change;
using platform::Observable;
using platform::Observation;
using platform::ObservingOptions;

namespace {

// A value, a replaceable child and a key that depends on whatever path a test chooses.
class Thing : public Observable {
public:
    int value() const { return value_; }
    void setValue(int value) { setValueForKey("value", value_, value); }
    const std::shared_ptr<Thing>& child() const { return child_; }
    void setChild(std::shared_ptr<Thing> child) { setValueForKey("child", child_, std::move(child)); }
    void makeDependent(std::string key, std::vector<std::string> paths) {
        addDependentKey(std::move(key), std::move(paths));
    }
    void announce(std::string_view key) {
        willChangeValueForKey(key);
        didChangeValueForKey(key);
    }

protected:
    Observable* observableForKey(std::string_view key) override { return key == "child" ? child_.get() : nullptr; }

private:
    int value_ = 0;
    std::shared_ptr<Thing> child_;
};

// Settings-like: every key path it is given is one key.
class Values : public Thing {
protected:
    bool takesRestOfKeyPathAsOneKey() const override { return true; }
};

// Records notices as "keyPath" or "prior keyPath".
struct Recorder {
    std::vector<std::string> notices;
    platform::ObservationHandler handler() {
        return [this](const Change& change) {
            notices.push_back((change.isPrior ? "prior " : "") + std::string(change.keyPath));
        };
    }
    std::vector<std::string> take() { return std::exchange(notices, {}); }
};

using Notices = std::vector<std::string>;

}  // namespace

TEST(Observable, EverySetIsAnnouncedEvenWhenEqualAndOnlyToItsKey) {
    Thing thing;
    Recorder recorder;
    Observation observation = thing.observe("value", recorder.handler());
    thing.setValue(1);
    thing.setValue(1);
    thing.announce("other");
    EXPECT_EQ(recorder.take(), (Notices{"value", "value"}));
    EXPECT_TRUE(observation.isValid());
}

TEST(Observable, InitialAndPriorNoticesSeeTheValueBeforeAndAfter) {
    Thing thing;
    thing.setValue(1);
    std::vector<std::string> seen;
    Observation observation = thing.observe(
        "value",
        [&](const Change& change) { seen.push_back((change.isPrior ? "prior " : "") + std::to_string(thing.value())); },
        ObservingOptions{.initial = true, .prior = true});
    EXPECT_EQ(seen, (Notices{"1"}));
    thing.setValue(2);
    EXPECT_EQ(seen, (Notices{"1", "prior 1", "2"}));
}

TEST(Observable, NestedManualPairsGiveOneNoticeEach) {
    Thing thing;
    Recorder recorder;
    Observation observation = thing.observe("value", recorder.handler(), {.prior = true});
    thing.willChangeValueForKey("value");
    thing.willChangeValueForKey("value");
    thing.didChangeValueForKey("value");
    thing.didChangeValueForKey("value");
    EXPECT_EQ(recorder.take(), (Notices{"prior value", "prior value", "value", "value"}));
}

TEST(Observable, RejectsMalformedKeyPaths) {
    Thing thing;
    for (const char* path : {"", ".value", "value.", "child..value"}) {
        EXPECT_THROW((void)thing.observe(path, [](const Change&) {}), std::invalid_argument) << path;
    }
}

TEST(Observable, DottedPathFollowsTheCurrentChildOnly) {
    Thing root;
    auto first = std::make_shared<Thing>();
    auto second = std::make_shared<Thing>();
    Recorder recorder;
    Observation observation = root.observe("child.value", recorder.handler());

    root.setChild(first);  // from no child to one
    first->setValue(1);
    EXPECT_EQ(recorder.take(), (Notices{"child.value", "child.value"}));

    root.setChild(second);
    first->setValue(2);
    second->setValue(3);
    EXPECT_EQ(recorder.take(), (Notices{"child.value", "child.value"}));
}

TEST(Observable, DeepPathReattachesBelowAReplacedMiddle) {
    Thing root;
    auto oldMiddle = std::make_shared<Thing>();
    oldMiddle->setChild(std::make_shared<Thing>());
    root.setChild(oldMiddle);
    Recorder recorder;
    Observation observation = root.observe("child.child.value", recorder.handler(), {.prior = true});

    oldMiddle->child()->setValue(1);
    EXPECT_EQ(recorder.take(), (Notices{"prior child.child.value", "child.child.value"}));

    auto newMiddle = std::make_shared<Thing>();
    newMiddle->setChild(std::make_shared<Thing>());
    root.setChild(newMiddle);
    recorder.take();
    oldMiddle->child()->setValue(2);
    oldMiddle->setChild(nullptr);
    EXPECT_EQ(recorder.take(), Notices{});
    newMiddle->child()->setValue(3);
    newMiddle->setChild(std::make_shared<Thing>());
    newMiddle->child()->setValue(4);
    const Notices change = {"prior child.child.value", "child.child.value"};
    Notices expected;
    for (int i = 0; i < 3; ++i) expected.insert(expected.end(), change.begin(), change.end());
    EXPECT_EQ(recorder.take(), expected);
}

TEST(Observable, ChildTakingRestOfPathGetsItAsOneKey) {
    Thing controller;
    auto values = std::make_shared<Values>();
    controller.setChild(values);
    Recorder recorder;
    Observation throughController = controller.observe("child.SPShortcut.FnEquiv", recorder.handler());
    Observation direct = values->observe("SPShortcut.FnEquiv", recorder.handler());

    values->announce("SPShortcut");
    values->announce("FnEquiv");
    EXPECT_EQ(recorder.take(), Notices{});
    values->announce("SPShortcut.FnEquiv");
    EXPECT_EQ(recorder.take(), (Notices{"child.SPShortcut.FnEquiv", "SPShortcut.FnEquiv"}));
}

TEST(Observable, DependentKeyHearsEveryChangeAlongItsPath) {
    Thing engine;
    engine.makeDependent("active", {"child.value"});
    auto machine = std::make_shared<Thing>();
    engine.setChild(machine);
    Recorder recorder;
    Observation observation = engine.observe("active", recorder.handler(), {.prior = true});

    machine->setValue(1);
    EXPECT_EQ(recorder.take(), (Notices{"prior active", "active"}));

    auto replacement = std::make_shared<Thing>();
    engine.setChild(replacement);
    machine->setValue(2);
    replacement->setValue(3);
    engine.announce("active");
    EXPECT_EQ(recorder.take(), (Notices{"prior active", "active", "prior active", "active", "prior active", "active"}));
}

TEST(Observable, DependentKeysInACycleAreFollowedOnce) {
    Thing thing;
    thing.makeDependent("a", {"b"});
    thing.makeDependent("b", {"a"});
    Recorder recorder;
    Observation observation = thing.observe("a", recorder.handler());
    thing.announce("b");
    thing.announce("a");
    EXPECT_EQ(recorder.take(), (Notices{"a", "a"}));
}

TEST(Observable, TokenDestroyedFirstStopsNotices) {
    Thing root;
    root.setChild(std::make_shared<Thing>());
    Recorder recorder;
    {
        Observation plain = root.observe("value", recorder.handler());
        Observation path = root.observe("child.value", recorder.handler());
        Observation moved = std::move(path);
        EXPECT_FALSE(path.isValid());
    }
    root.setValue(1);
    root.child()->setValue(1);
    root.setChild(nullptr);
    EXPECT_EQ(recorder.take(), Notices{});
}

TEST(Observable, ObjectDestroyedFirstLeavesHarmlessTokens) {
    auto child = std::make_shared<Thing>();
    Recorder recorder;
    Observation plain;
    Observation path;
    {
        Thing root;
        root.setChild(child);
        plain = root.observe("value", recorder.handler());
        path = root.observe("child.value", recorder.handler());
    }
    EXPECT_FALSE(plain.isValid());
    EXPECT_FALSE(path.isValid());
    child->setValue(1);  // the path no longer leads here
    EXPECT_EQ(recorder.take(), Notices{});
    plain.invalidate();
    path = Observation();
}

TEST(Observable, ObjectDestroyedDuringItsOwnNoticeStopsTheNotice) {
    for (bool prior : {false, true}) {
        auto thing = std::make_unique<Thing>();
        int later = 0;
        Observation destroyer = thing->observe("value",
                                               [&](const Change& change) {
                                                   if (change.isPrior == prior) thing.reset();
                                               },
                                               {.prior = prior});
        Observation after = thing->observe("value", [&](const Change&) { ++later; }, {.prior = prior});
        thing->setValue(1);
        EXPECT_EQ(thing, nullptr);
        EXPECT_EQ(later, 0) << "prior " << prior;
        EXPECT_FALSE(after.isValid());
    }
}

TEST(Observable, HandlerMayEndItsOwnAndLaterObservations) {
    Thing thing;
    Recorder recorder;
    Observation first, second, third;
    first = thing.observe("value", [&](const Change&) {
        recorder.notices.push_back("first");
        first.invalidate();
        second = Observation();
    });
    second = thing.observe("value", [&](const Change&) { recorder.notices.push_back("second"); });
    third = thing.observe("value", [&](const Change&) { recorder.notices.push_back("third"); });
    thing.setValue(1);
    thing.setValue(2);
    EXPECT_EQ(recorder.take(), (Notices{"first", "third", "third"}));
}

TEST(Observable, ObservationAddedDuringANoticeHearsTheNextOne) {
    Thing thing;
    Recorder recorder;
    std::vector<Observation> added;
    Observation adder = thing.observe("value", [&](const Change&) {
        if (added.empty()) added.push_back(thing.observe("value", recorder.handler()));
    });
    thing.setValue(1);
    EXPECT_EQ(recorder.take(), Notices{});
    thing.setValue(2);
    EXPECT_EQ(recorder.take(), (Notices{"value"}));
}

TEST(Observable, NoticesRunOnTheChangingThread) {
    Thing thing;
    std::thread::id noticed;
    Observation observation = thing.observe("value", [&](const Change&) { noticed = std::this_thread::get_id(); });
    std::thread worker([&] { thing.setValue(1); });
    const std::thread::id workerId = worker.get_id();
    worker.join();
    EXPECT_EQ(noticed, workerId);
}

TEST(Observable, ConcurrentObserversAndChangesAreSafe) {
    Thing root;
    root.setChild(std::make_shared<Thing>());
    std::atomic<bool> stop = false;
    std::atomic<int> heard = 0;
    std::vector<std::thread> observers;
    for (int i = 0; i < 4; ++i) {
        observers.emplace_back([&] {
            for (int n = 0; n < 200; ++n) {
                Observation observation = root.observe("child.value", [&](const Change&) { ++heard; });
            }
        });
    }
    Observation steady = root.observe("child.value", [&](const Change&) { ++heard; });
    std::thread changer([&] {
        int n = 0;
        do root.child()->setValue(++n);
        while (!stop);
    });
    for (auto& thread : observers) thread.join();
    stop = true;
    changer.join();
    EXPECT_GT(heard.load(), 0);
}
