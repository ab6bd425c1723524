#pragma once

#include "app/run/SPScenarioRun.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>

#include <sstream>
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

// The transcript of a shipped scenario (resources/scenarios) run whole; its own expectations
// make the exit status.
inline std::string runShippedScenario(const char* file) {
    const auto scenario =
        platform::sim::SimScenario::loadFile(platform::Bundle::defaultResourcesPath() / "scenarios" / file);
    std::ostringstream out;
    EXPECT_EQ(SPScenarioRun::run(SPCommandLine{}, scenario, out), 0) << out.str();
    return out.str();
}

}  // namespace stillpress::test
