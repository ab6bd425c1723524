#include "app/engine/SPApplicationHelpers.h"
#include "platform/events/EventTypes.h"
#include "tests/support/TestDesktop.h"

#include <gtest/gtest.h>

namespace {

TEST(SPApplicationHelpersTest, OwnIdentifierAndItsVariantsInAnyCase) {
    struct Case {
        const char* identifier;
        bool own;
    };
    const Case cases[] = {{"com.quillfern.Stillpress", true},        {"com.quillfern.stillpress", true},
                          {"COM.QUILLFERN.STILLPRESS-beta", true},   {"com.quillfern.Stillpress-", true},
                          {"com.quillfern.StillpressHelper", false}, {"com.quillfern.Stillpres", false},
                          {"com.quillfern.Stillpress.x", false},     {"", false}};
    for (const Case& c : cases) EXPECT_EQ(SPIsOwnBundleIdentifier(c.identifier), c.own) << c.identifier;
    EXPECT_TRUE(SPBundleIdentifiersEqual("com.Example.App", "COM.example.app"));
    EXPECT_FALSE(SPBundleIdentifiersEqual("com.example.app", "com.example.ap"));
}

TEST(SPApplicationHelpersTest, CapsLockFollowsTheKeyboard) {
    TestDesktop world;
    EXPECT_FALSE(SPCapsLockIsDown());
    world.user().typeKey(platform::kKeyCodeCapsLock);
    EXPECT_TRUE(SPCapsLockIsDown());
    world.user().typeKey(platform::kKeyCodeCapsLock);
    EXPECT_FALSE(SPCapsLockIsDown());
}

}  // namespace
