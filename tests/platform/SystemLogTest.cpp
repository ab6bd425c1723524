#include "platform/foundation/SystemLog.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using platform::SystemLog;

namespace {

class SystemLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous_ = SystemLog::output();
        SystemLog::setOutput(SystemLog::Output::None);
        SystemLog::clearRecordedLines();
    }
    void TearDown() override {
        SystemLog::setCapacity(1000);
        SystemLog::setOutput(previous_);
    }

private:
    SystemLog::Output previous_{};
};

}  // namespace

TEST_F(SystemLogTest, KeepsLinesAsDataInABoundedRing) {
    SystemLog::setCapacity(3);
    for (const char* line : {"one", "%s%n%s", "three", "four"}) SystemLog::write(SystemLog::Level::Error, line);
    const std::vector<SystemLog::Entry> expected = {
        {SystemLog::Level::Error, "%s%n%s"}, {SystemLog::Level::Error, "three"}, {SystemLog::Level::Error, "four"}};
    EXPECT_EQ(SystemLog::recordedLines(), expected);
}

TEST_F(SystemLogTest, FormatCharactersReachSyslogAsData) {
    // Would crash or print garbage if the line were taken as a format.
    SystemLog::setOutput(SystemLog::Output::Syslog);
    SystemLog::write(SystemLog::Level::Debug, "stillpress test line %s%s%n");
    SystemLog::setOutput(SystemLog::Output::None);
    ASSERT_EQ(SystemLog::recordedLines().size(), 1u);
}

TEST_F(SystemLogTest, LinesFromManyThreadsAreAllKept) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) SystemLog::write(SystemLog::Level::Info, std::to_string(t * 1000 + i));
        });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(SystemLog::recordedLines().size(), 400u);
}
