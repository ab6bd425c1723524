#include "platform/foundation/DistributedNotificationCenter.h"

#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::DistributedNotificationCenter;
using platform::Notification;

namespace {

struct Heard {
    std::vector<std::string> objects;
    platform::Observation observation = DistributedNotificationCenter::addObserver(
        {.name = "com.example.Ping"}, [this](const Notification& n) { objects.push_back(n.object); });
};

}  // namespace

// Through the session every application's post, the program's own included, is recorded and
// reaches the program on its main run loop, not during the post.
TEST(DistributedNotificationCenter, TheSessionCarriesPostsBetweenApplications) {
    platform::sim::Session session;
    Heard heard;
    DistributedNotificationCenter::postNotification({.name = "com.example.Ping", .object = "com.quillfern.Stillpress"});
    session.distributedNotifications().postFromApplication("com.example.Other", "com.example.Ping");
    EXPECT_TRUE(heard.objects.empty());
    platform::sim::SimUser::settle();
    EXPECT_EQ(heard.objects, (std::vector<std::string>{"com.quillfern.Stillpress", "com.example.Other"}));
    const std::vector<Notification> posted = session.distributedNotifications().posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[1].object, "com.example.Other");
}

TEST(DistributedNotificationCenter, WithoutASessionOnlyThisProcessHearsAtOnce) {
    Heard heard;
    DistributedNotificationCenter::postNotification({.name = "com.example.Ping", .object = "com.example.Mine"});
    EXPECT_EQ(heard.objects, (std::vector<std::string>{"com.example.Mine"}));
}
