#pragma once

#include "platform/foundation/SystemLog.h"

#include <string>
#include <vector>

namespace vxkit::test {

// The system log's lines from the making of this object on, kept out of the test's output.
class RecordedLog {
public:
    RecordedLog() {
        platform::SystemLog::setOutput(platform::SystemLog::Output::None);
        platform::SystemLog::clearRecordedLines();
    }
    ~RecordedLog() { platform::SystemLog::setOutput(platform::SystemLog::Output::Stderr); }
    RecordedLog(const RecordedLog&) = delete;
    RecordedLog& operator=(const RecordedLog&) = delete;

    std::vector<std::string> lines() const {
        std::vector<std::string> lines;
        for (const auto& entry : platform::SystemLog::recordedLines()) lines.push_back(entry.line);
        return lines;
    }
    void clear() { platform::SystemLog::clearRecordedLines(); }
};

}  // namespace vxkit::test
