#include "app/interface/SPUpdateFeed.h"

#include "VXKit/foundation/VXSystemInfo.h"
#include "app/engine/SPPrefsKeys.h"
#include "app/interface/SPBuildSettings.h"

#include "platform/foundation/Updater.h"
#include "platform/foundation/UserDefaults.h"

std::string SPUpdateFeed::choose(const Inputs& in) {
    if (!in.releaseBuild && in.testFeedURL && platform::Updater::isAcceptableFeedURL(*in.testFeedURL))
        return *in.testFeedURL;
    const bool betaVersion = in.shortVersion.find('-') != std::string::npos;
    if ((betaVersion || in.betaUpdates) && !in.crashReportService.empty() && !in.crashReportAppIdentifier.empty())
        return in.crashReportService + "/api/2/apps/" + in.crashReportAppIdentifier;
    return in.updateServer + SPBuildSettings::kReleaseFeedPath;
}

SPUpdateFeed::Inputs SPUpdateFeed::current() {
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    return {defaults.stringForKey(SPPrefsKeyName(SPExtraPrefsKey::TestFeedURL)),
            VXBundleVersionString(),
            defaults.boolForKey(SPPrefsKeyName(SPExtraPrefsKey::BetaUpdates)),
            SPBuildSettings::kIsReleaseBuild,
            SPBuildSettings::kCrashReportService,
            SPBuildSettings::kCrashReportAppIdentifier,
            SPBuildSettings::kUpdateServer};
}
