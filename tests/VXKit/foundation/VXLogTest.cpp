#include "VXKit/foundation/VXLog.h"

#include "tests/platform/ScratchFolder.h"

#include "platform/foundation/SystemLog.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using platform::SystemLog;
using platform::Value;

// Local time is UTC while it lives, so that time stamps read the same on every machine.
class UTCZone {
public:
    UTCZone() {
        if (const char* zone = std::getenv("TZ")) saved_ = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    ~UTCZone() {
        if (saved_) setenv("TZ", saved_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

class VXLogTest : public testing::Test {
protected:
    VXLogTest() {
        SystemLog::setOutput(SystemLog::Output::None);
        SystemLog::clearRecordedLines();
    }
    ~VXLogTest() override { SystemLog::setOutput(SystemLog::Output::Stderr); }

    std::vector<std::filesystem::path> desktopFiles() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(session.home() / "Desktop"))
            files.push_back(entry.path());
        return files;
    }

    UTCZone zone;
    platform::sim::Session session;
};

TEST_F(VXLogTest, WritesALineWhenTheLevelOrTheFileListAllowsIt) {
    const char* source = "/build/kit.d/VXUIElement.cpp";
    const SystemLog::Entry line{SystemLog::Level::Error, "[ERROR] VXUIElement: lost"};
    const struct {
        const char* what;
        Value level, files;
        int64_t callLevel;
        std::optional<SystemLog::Entry> expected;
    } cases[] = {
        {"nothing set, level 0", {}, {}, 0, line},
        {"nothing set, level 1", {}, {}, 1, std::nullopt},
        {"threshold reached", 5, {}, 5, line},
        {"threshold not reached", 4, {}, 5, std::nullopt},
        {"file listed", 0, Value::array({"Other", "VXUIElement"}), 5, line},
        {"other files listed", 0, Value::array({"VXUIElement.cpp", 7}), 1, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        session.defaults().setObject("VXLogLevel", c.level);
        session.defaults().setObject("VXLogFiles", c.files);
        SystemLog::clearRecordedLines();
        VXLog("ERROR", c.callLevel, source, "lost");
        std::vector<SystemLog::Entry> expected;
        if (c.expected) expected.push_back(*c.expected);
        EXPECT_EQ(SystemLog::recordedLines(), expected);
    }
}

TEST_F(VXLogTest, MacrosNameTheirSourceFileAndTag) {
    VXLogInfo("ready");
    VXLogError("no folder");
    EXPECT_EQ(SystemLog::recordedLines(),
              (std::vector<SystemLog::Entry>{{SystemLog::Level::Info, "[INFO] VXLogTest: ready"},
                                             {SystemLog::Level::Error, "[ERROR] VXLogTest: no folder"}}));
}

TEST_F(VXLogTest, LogsToOneTimeStampedDesktopFileWithOutsideTextUninterpreted) {
    session.defaults().setBool("VXLogToFile", true);
    EXPECT_TRUE(desktopFiles().empty());  // made on the first line, not before
    session.clock().sleepFor(0.0456);
    VXLogInfo("first");
    session.clock().sleepFor(1.25);
    VXLogError("title %s%n%x");

    const std::filesystem::path file = session.home() / "Desktop" / "Stillpress-Log-2026-01-05-09-00-00.txt";
    EXPECT_EQ(desktopFiles(), std::vector<std::filesystem::path>{file});
    EXPECT_EQ(platform::test::ScratchFolder::readText(file),
              "2026-01-05 09:00:00.045 [INFO] VXLogTest: first\n"
              "2026-01-05 09:00:01.295 [ERROR] VXLogTest: title %s%n%x\n");
    EXPECT_EQ(SystemLog::recordedLines().back().line, "[ERROR] VXLogTest: title %s%n%x");
}

TEST_F(VXLogTest, WithoutADesktopNothingIsWrittenAndTheNextLineTriesAgain) {
    session.defaults().setBool("VXLogToFile", true);
    std::filesystem::remove(session.home() / "Desktop");
    VXLogInfo("lost");
    EXPECT_EQ(SystemLog::recordedLines().size(), 1u);  // the system log still has it

    std::filesystem::create_directory(session.home() / "Desktop");
    session.clock().sleepFor(2);
    VXLogInfo("kept");
    const auto files = desktopFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename(), "Stillpress-Log-2026-01-05-09-00-02.txt");
    EXPECT_EQ(platform::test::ScratchFolder::readText(files[0]), "2026-01-05 09:00:02.000 [INFO] VXLogTest: kept\n");
}

TEST_F(VXLogTest, AFullFileTakesNoMoreText) {
    const std::filesystem::path file = session.home() / "Desktop" / "Stillpress-Log-2026-01-05-09-00-00.txt";
    platform::test::ScratchFolder::writeText(file, "");
    std::filesystem::resize_file(file, kVXMaxLogFileBytes - 4);
    VXAppendToLogFile("12345");
    EXPECT_EQ(std::filesystem::file_size(file), kVXMaxLogFileBytes - 4);
    VXAppendToLogFile("1234");
    EXPECT_EQ(std::filesystem::file_size(file), kVXMaxLogFileBytes);
}

TEST_F(VXLogTest, LinesFromManyThreadsLandWholeInOneFile) {
    constexpr int kThreads = 4, kLines = 100;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) VXAppendToLogFile("thread " + std::to_string(t) + " line\n");
        });
    for (std::thread& thread : threads) thread.join();

    const auto files = desktopFiles();
    ASSERT_EQ(files.size(), 1u);
    std::istringstream lines(platform::test::ScratchFolder::readText(files[0]));
    std::vector<int> perThread(kThreads);
    for (std::string line; std::getline(lines, line);) {
        ASSERT_EQ(line.size(), 13u) << line;
        ++perThread.at(line[7] - '0');
    }
    EXPECT_EQ(perThread, std::vector<int>(kThreads, kLines));
}

}  // namespace
