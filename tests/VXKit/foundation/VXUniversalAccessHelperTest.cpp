#include "VXKit/foundation/VXUniversalAccessHelper.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

class VXUniversalAccessHelperTest : public ::testing::Test {
protected:
    platform::sim::Session session;
    VXUniversalAccessHelper helper;
    std::vector<bool> seen;  // the state each observer notice read
    std::vector<platform::Value> posted;
    platform::Observation observation =
        helper.observe("axEnabled", [this](const platform::Change&) { seen.push_back(helper.isAxEnabled()); });
    platform::Observation notification = platform::NotificationCenter::defaultCenter().addObserver(
        VXUniversalAccessHelper::kStateChangedNotification, &helper,
        [this](const platform::Notification& n) { posted.push_back(n.userInfo); });
};

TEST_F(VXUniversalAccessHelperTest, TheLiveStateIsReadOnEveryAccessAndAChangeIsAnnouncedOnceOnRefresh) {
    EXPECT_FALSE(helper.isAxEnabled());
    session.setAccessibilityTrusted(true);
    EXPECT_TRUE(helper.isAxEnabled()) << "before any refresh";
    EXPECT_TRUE(seen.empty());

    helper.refreshState();
    helper.refreshState();
    EXPECT_EQ(seen, std::vector<bool>{true});
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0], platform::Value::dictionary({{"axEnabled", true}}));

    session.setAccessibilityTrusted(false);
    EXPECT_FALSE(helper.isAxEnabled());
    helper.refreshState();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(posted.back(), platform::Value::dictionary({{"axEnabled", false}}));
}

TEST_F(VXUniversalAccessHelperTest, AskingForAccessPromptsOnlyWithoutTrust) {
    EXPECT_FALSE(VXUniversalAccessHelper::enableUniversalAccess());
    EXPECT_EQ(session.accessibility().trustPromptCount(), 1u);
    session.setAccessibilityTrusted(true);
    EXPECT_TRUE(VXUniversalAccessHelper::enableUniversalAccess());
    EXPECT_TRUE(VXUniversalAccessHelper::checkAxTrustedWithPrompt(false));
    EXPECT_EQ(session.accessibility().trustPromptCount(), 1u);
}

TEST_F(VXUniversalAccessHelperTest, TheSharedInstanceIsKept) {
    EXPECT_EQ(&VXUniversalAccessHelper::sharedInstance(), &VXUniversalAccessHelper::sharedInstance());
}

// An observer that refreshes from its handler finds the change already stored: one notice.
TEST_F(VXUniversalAccessHelperTest, AnObserverThatRefreshesFromItsHandlerHearsTheChangeOnce) {
    int notices = 0;
    platform::Observation refreshing = helper.observe("axEnabled", [&](const platform::Change&) {
        if (++notices < 5) helper.refreshState();  // bounded, so that a recursion fails instead of crashing
    });
    session.setAccessibilityTrusted(true);
    helper.refreshState();
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(posted.size(), 1u);
}
}  // namespace
