#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stillpress::test {

// Each line is found in the transcript after the one before it; a missing line fails with the
// whole transcript.
inline void expectLinesInOrder(const std::string& transcript, const std::vector<std::string>& lines) {
    size_t from = 0;
    for (const std::string& line : lines) {
        const size_t at = transcript.find(line, from);
        EXPECT_NE(at, std::string::npos) << line << "\nin order in:\n" << transcript;
        if (at != std::string::npos) from = at + line.size();
    }
}

}  // namespace stillpress::test
