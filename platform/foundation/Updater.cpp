#include "platform/foundation/Updater.h"

#include "platform/foundation/SessionState.h"
#include "platform/foundation/SystemLog.h"
#include "platform/foundation/time/MainThread.h"

#include <algorithm>

namespace platform {

namespace {
const SessionState::Registration endsWithTheSession{SessionStage::platform, [] { Updater::resetShared(); }};
}  // namespace

Updater& Updater::shared() {
    platform::assertMainThread();
    static Updater updater;
    return updater;
}

void Updater::resetShared() { shared() = Updater(); }

bool Updater::isAcceptableFeedURL(std::string_view url) {
    platform::assertMainThread();
    constexpr std::string_view scheme = "https://";
    if (!url.starts_with(scheme)) return false;
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
        return false;
    const std::string_view rest = url.substr(scheme.size());
    const std::string_view host = rest.substr(0, rest.find_first_of(":/?#"));
    return !host.empty() && host.find('@') == std::string_view::npos;
}

bool Updater::setFeedURL(std::string url) {
    platform::assertMainThread();
    if (!isAcceptableFeedURL(url)) {
        SystemLog::write(SystemLog::Level::Error, "Updater: refused the feed address " + url);
        return false;
    }
    feedURL_ = std::move(url);
    return true;
}

}  // namespace platform
