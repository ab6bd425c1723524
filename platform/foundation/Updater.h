#pragma once

#include "platform/foundation/UpdaterDelegate.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// The update framework, in the shape the application uses: a shared updater with a delegate and
// a feed address chosen at launch. It downloads nothing and nothing leaves the machine: a check
// is only counted. Feeds must be absolute https addresses with a host; any other address is
// refused (and logged) and the feed stays as it was. Main thread only.
class Updater {
public:
    static Updater& shared();
    // Back to no delegate, no feed and no checks (between sessions).
    static void resetShared();

    UpdaterDelegate* delegate() const { return delegate_; }
    // Not owned.
    void setDelegate(UpdaterDelegate* delegate) { delegate_ = delegate; }

    const std::optional<std::string>& feedURL() const { return feedURL_; }
    bool setFeedURL(std::string url);
    static bool isAcceptableFeedURL(std::string_view url);

    void checkForUpdatesInBackground() { ++checksRequested_; }
    int checksRequested() const { return checksRequested_; }

private:
    UpdaterDelegate* delegate_ = nullptr;
    std::optional<std::string> feedURL_;
    int checksRequested_ = 0;
};

}  // namespace platform
