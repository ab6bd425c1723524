#include "platform/foundation/ServiceSlot.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

struct Service {
    std::string name;
};

class ServiceSlotTest : public ::testing::Test {
protected:
    ServiceSlot<Service> slot{"the service"};
    Service first{"first"}, second{"second"}, third{"third"};

    std::string inForce() const { return slot.get() ? slot.get()->name : "none"; }
};

TEST_F(ServiceSlotTest, AnInstallationCoversTheOneBeforeItAndPutsItBackWhenItEnds) {
    EXPECT_EQ(inForce(), "none");
    try {
        slot.require();
        ADD_FAILURE() << "require() with nothing installed";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "no session: the service is not installed");
    }
    {
        ServiceInstallation<Service> outer(slot, first);
        EXPECT_EQ(&slot.require(), &first);
        {
            ServiceInstallation<Service> inner(slot, second);
            EXPECT_EQ(inForce(), "second");
        }
        EXPECT_EQ(inForce(), "first");
    }
    EXPECT_EQ(inForce(), "none");
}

// An installation that ends out of turn leaves the ones above it in force, and those never put
// back a service whose installation has ended.
TEST_F(ServiceSlotTest, EndingOutOfTurnNeverBringsBackWhatEnded) {
    auto bottom = std::make_unique<ServiceInstallation<Service>>(slot, first);
    auto middle = std::make_unique<ServiceInstallation<Service>>(slot, second);
    ServiceInstallation<Service> top(slot, third);
    middle.reset();
    EXPECT_EQ(inForce(), "third");
    {
        ServiceInstallation<Service> again(slot, second);
        bottom.reset();
        EXPECT_EQ(inForce(), "second");
    }
    EXPECT_EQ(inForce(), "third");
}

// A service that goes while installed (under or over others) is never named again, and its
// installations end without effect.
TEST_F(ServiceSlotTest, AWithdrawnServiceLeavesEveryInstallationOfIt) {
    std::optional<Service> going(Service{"going"});
    ServiceInstallation<Service> under(slot, first);
    auto goingBelow = std::make_unique<ServiceInstallation<Service>>(slot, *going);
    ServiceInstallation<Service> middle(slot, second);
    auto goingAbove = std::make_unique<ServiceInstallation<Service>>(slot, *going);
    slot.withdraw(*going);
    going.reset();
    EXPECT_EQ(inForce(), "second");
    goingAbove.reset();
    goingBelow.reset();
    EXPECT_EQ(inForce(), "second");
}

}  // namespace
}  // namespace platform
