#pragma once

#include <optional>
#include <string>

// The update feed chosen at launch. Feeds are https only: a test feed from the settings counts
// only in a build that is not a release and only as an absolute https address with a host; the
// beta feed needs the crash-report service and falls back to the release feed without it.
class SPUpdateFeed {
public:
    struct Inputs {
        std::optional<std::string> testFeedURL;
        std::string shortVersion;
        bool betaUpdates = false;
        bool releaseBuild = true;
        std::string crashReportService;
        std::string crashReportAppIdentifier;
        std::string updateServer;
    };

    static std::string choose(const Inputs& inputs);
    // The inputs of this build and its settings.
    static Inputs current();
};
