#include "VirtualTime.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/foundation/time/RunLoop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace platform {
namespace {

class WeakSelfTest : public testing::VirtualTimeTest {};

struct Owner {
    explicit Owner(std::string ownName, std::vector<std::string>& into) : name(std::move(ownName)), heard(into) {}
    // Queues a block that reaches the owner only while it lives.
    void later() {
        RunLoop::main().perform([self = self_.weak()] {
            if (Owner* owner = self.get()) owner->heard.push_back(owner->name);
        });
    }
    std::string name;
    std::vector<std::string>& heard;
    WeakSelf<Owner> self_{this};
};

TEST_F(WeakSelfTest, BlocksQueuedBeforeTheirOwnerWentDoNothing) {
    std::vector<std::string> heard;
    auto kept = std::make_unique<Owner>("kept", heard);
    auto gone = std::make_unique<Owner>("gone", heard);
    const WeakSelf<Owner>::Token keptToken = kept->self_.weak(), goneToken = gone->self_.weak();
    kept->later();
    gone->later();
    gone->later();
    gone.reset();
    EXPECT_EQ(keptToken.get(), kept.get());
    EXPECT_EQ(goneToken.get(), nullptr);
    EXPECT_EQ(WeakSelf<Owner>::Token().get(), nullptr);
    RunLoop::main().runFor(1);
    EXPECT_EQ(heard, std::vector<std::string>{"kept"});
    // An owner made where the gone one stood gives the old tokens nothing.
    auto successor = std::make_unique<Owner>("successor", heard);
    EXPECT_EQ(goneToken.get(), nullptr);
}

}  // namespace
}  // namespace platform
