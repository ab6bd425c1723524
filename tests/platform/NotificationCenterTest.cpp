#include "platform/foundation/NotificationCenter.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using platform::Notification;
using platform::NotificationCenter;
using platform::Observation;
using platform::Value;

namespace {

using Log = std::vector<std::string>;

NotificationCenter::Handler record(Log& log, std::string label) {
    return [&log, label](const Notification&) { log.push_back(label); };
}

}  // namespace

TEST(NotificationCenter, DeliversToMatchingObserversInRegistrationOrder) {
    NotificationCenter center;
    const int senderA = 0, senderB = 0;
    Log log;
    Observation fromA = center.addObserver("Changed", &senderA, record(log, "fromA"));
    Observation fromAnyone = center.addObserver("Changed", nullptr, record(log, "fromAnyone"));
    Observation fromB = center.addObserver("Changed", &senderB, record(log, "fromB"));
    Observation anything = center.addObserver("", nullptr, record(log, "anything"));
    Observation other = center.addObserver("Other", nullptr, record(log, "other"));

    center.post("Changed", &senderA);
    EXPECT_EQ(log, (Log{"fromA", "fromAnyone", "anything"}));
    log.clear();
    center.post("Changed");
    EXPECT_EQ(log, (Log{"fromAnyone", "anything"}));
}

TEST(NotificationCenter, DistributedObserversFilterByObjectAndGetUserInfoUntilTheSessionEnds) {
    std::optional<platform::sim::Session> session(std::in_place);
    NotificationCenter& center = NotificationCenter::distributedCenter();
    std::vector<Notification> received;
    Observation observation = center.addObserver({.name = "AppleInterfaceThemeChanged", .object = "com.example.other"},
                                                 [&](const Notification& n) { received.push_back(n); });

    center.postNotification({.name = "AppleInterfaceThemeChanged", .object = "com.example.mine"});
    center.postNotification({.name = "AppleInterfaceThemeChanged",
                             .object = "com.example.other",
                             .userInfo = Value::dictionary({{"dark", true}})});
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].object, "com.example.other");
    EXPECT_EQ(received[0].userInfo, Value::dictionary({{"dark", true}}));

    session.reset();
    EXPECT_FALSE(observation.isValid());
    center.postNotification({.name = "AppleInterfaceThemeChanged", .object = "com.example.other"});
    EXPECT_EQ(received.size(), 1u);
}

TEST(NotificationCenter, HandlersMayEndAndAddObserversDuringDelivery) {
    NotificationCenter center;
    Log log;
    Observation first, second, third;
    std::vector<Observation> added;
    first = center.addObserver("N", nullptr, [&](const Notification&) {
        log.push_back("first");
        first.invalidate();
        second = Observation();
        if (added.empty()) added.push_back(center.addObserver("N", nullptr, record(log, "added")));
    });
    second = center.addObserver("N", nullptr, record(log, "second"));
    third = center.addObserver("N", nullptr, record(log, "third"));
    center.post("N");
    center.post("N");
    EXPECT_EQ(log, (Log{"first", "third", "third", "added"}));
}

TEST(NotificationCenter, EitherSideMayGoFirst) {
    Log log;
    Observation outlivesCentre;
    {
        NotificationCenter center;
        outlivesCentre = center.addObserver("N", nullptr, record(log, "kept"));
        { Observation ended = center.addObserver("N", nullptr, record(log, "ended")); }
        center.post("N");
    }
    EXPECT_FALSE(outlivesCentre.isValid());
    outlivesCentre.invalidate();

    auto center = std::make_unique<NotificationCenter>();
    Observation destroyer = center->addObserver("N", nullptr, [&](const Notification&) { center.reset(); });
    Observation later = center->addObserver("N", nullptr, record(log, "later"));
    center->post("N");
    EXPECT_EQ(center, nullptr);
    EXPECT_EQ(log, (Log{"kept"}));
}

// A centre skips the posts nobody could hear; ending observers, one by one or all at once, in
// either order, must leave it hearing the ones added after.
TEST(NotificationCenter, ObserversAddedAfterOthersEndedAreStillHeard) {
    NotificationCenter center;
    const int sender = 0;
    Log log;
    Observation ended = center.addObserver("N", &sender, record(log, "ended"));
    Observation endedTwice = center.addObserver("N", nullptr, record(log, "endedTwice"));
    Observation anyName = center.addObserver("", nullptr, record(log, "anyName"));
    ended.invalidate();
    center.removeAllObservers();
    endedTwice.invalidate();
    anyName.invalidate();
    center.post("N", &sender);
    EXPECT_EQ(log, Log{});

    Observation fromSender = center.addObserver("N", &sender, record(log, "fromSender"));
    Observation fromAnyone = center.addObserver("N", nullptr, record(log, "fromAnyone"));
    center.post("N", &sender);
    center.post("N");
    center.post("Other", &sender);
    EXPECT_EQ(log, (Log{"fromSender", "fromAnyone", "fromAnyone"}));
}
