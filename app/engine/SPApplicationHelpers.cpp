#include "app/engine/SPApplicationHelpers.h"

#include "VXKit/foundation/VXPointerOverride.h"

#include "platform/foundation/ProcessInfo.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowServer.h"

#include <algorithm>
#include <cctype>

namespace {

bool sameLetter(char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
}

}  // namespace

const std::string& SPOwnBundleIdentifier() {
    static const std::string identifier = "com.quillfern.Stillpress";
    return identifier;
}

bool SPBundleIdentifiersEqual(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), sameLetter);
}

bool SPBundleIdentifierLess::operator()(std::string_view a, std::string_view b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

bool SPIsOwnBundleIdentifier(std::string_view identifier) {
    const std::string& own = SPOwnBundleIdentifier();
    if (identifier.size() < own.size()) return false;
    if (!SPBundleIdentifiersEqual(identifier.substr(0, own.size()), own)) return false;
    return identifier.size() == own.size() || identifier[own.size()] == '-';
}

bool SPCapsLockIsDown() { return (VXCurrentModifierFlags() & platform::kEventFlagMaskAlphaShift) != 0; }

bool SPProgramWindowIsAt(platform::Point flippedLocation) {
    if (platform::StatusBar::system().itemAt(flippedLocation)) return true;
    const platform::WindowServer* server = platform::WindowServer::sharedIfAny();
    if (!server) return false;
    const std::optional<platform::WindowInfo> window =
        server->windowAtPoint(platform::ScreenList::screenPointOfFlipped(flippedLocation));
    return window && window->ownerPid == platform::ProcessInfo::shared().processIdentifier();
}
