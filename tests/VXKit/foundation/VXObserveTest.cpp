#include "VXKit/foundation/VXObserve.h"
#include "VXKit/foundation/VXPrefsObserver.h"

#include "platform/foundation/Observable.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Panel : platform::Observable {
    int width = 0, height = 0;
    void setWidth(int w) { setValueForKey("width", width, w); }
    void setHeight(int h) { setValueForKey("height", height, h); }
};

class VXObserveTest : public testing::Test {
protected:
    platform::sim::Session session;
    int calls = 0;
    VXBlock count = [this] { ++calls; };
};

TEST_F(VXObserveTest, DefaultsKeyBlockRunsAtRegistrationAndAfterEachChangeWhileKept) {
    {
        VXBlockObserver observer = VXObserveDefaultsKey("SPShortcut.FnEquiv", count);
        EXPECT_EQ(calls, 1);
        session.defaults().setInteger("SPShortcut.FnEquiv", 3);
        session.defaults().setInteger("SPShortcut.FnEquiv", 3);  // every set counts
        session.defaults().setInteger("SPShortcut", 1);          // another key
        EXPECT_EQ(calls, 3);
        EXPECT_TRUE(observer.isObserving());
    }
    session.defaults().setInteger("SPShortcut.FnEquiv", 4);
    EXPECT_EQ(calls, 3);
}

TEST_F(VXObserveTest, OneBlockHearsEveryKeyPathUnderItsPrefix) {
    struct Window : platform::Observable {
        Panel panel;
        Observable* observableForKey(std::string_view key) override { return key == "panel" ? &panel : nullptr; }
    } window;
    VXBlockObserver both = VXObserveKeyPaths(window, {"width", "height"}, "panel.", count);
    VXBlockObserver one = VXObserveKeyPath(window.panel, "height", count);
    EXPECT_EQ(calls, 2);
    window.panel.setWidth(3);
    window.panel.setHeight(4);
    EXPECT_EQ(calls, 5);
    VXBlockObserver keys = VXObserveDefaultsKeys({"AutoClickOn", "DefaultClick"}, count);
    session.defaults().setBool("AutoClickOn", true);
    session.defaults().setInteger("DefaultClick", 1);
    EXPECT_EQ(calls, 8);
}

TEST_F(VXObserveTest, AnObservedObjectMayGoFirst) {
    auto panel = std::make_unique<Panel>();
    VXBlockObserver observer = VXObserveKeyPath(*panel, "width", count);
    panel.reset();
    EXPECT_FALSE(observer.isObserving());
    observer.invalidate();
    EXPECT_EQ(calls, 1);
}

// Records what its change handler is told.
struct Receiver : VXPrefsObserver {
    std::vector<std::string> notices;
    void observeValueForKeyPath(const platform::Change& change) override { notices.emplace_back(change.keyPath); }
};

TEST_F(VXObserveTest, PrefsObserverIsToldOfEachChangeButNotAtRegistration) {
    auto receiver = std::make_unique<Receiver>();
    receiver->observePrefsKey("DwellTimeSeconds");
    EXPECT_TRUE(receiver->notices.empty());
    receiver->observePrefsKey("MoveDistancePixels", {.initial = true});
    session.defaults().setDouble("DwellTimeSeconds", 0.8);
    EXPECT_EQ(receiver->notices, (std::vector<std::string>{"values.MoveDistancePixels", "values.DwellTimeSeconds"}));

    receiver->stopObservingPrefsKey("DwellTimeSeconds");
    receiver->stopObservingPrefsKey("NeverObserved");
    session.defaults().setDouble("DwellTimeSeconds", 0.9);
    EXPECT_EQ(receiver->notices.size(), 2u);

    receiver.reset();  // a receiver that has gone is told nothing
    session.defaults().setInteger("MoveDistancePixels", 9);
}

}  // namespace
