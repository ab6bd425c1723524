#pragma once

#include <optional>
#include <string>
#include <string_view>

// Starts the program at log-in through its helper application, a login item that the launch
// service starts. The helper lives in the main bundle at kHelperPath; its bundle identifier,
// read by the first controller made, names the login item for the rest of the process. The
// setting "VXStartAtLogin" records the last wish; the answer always comes from the system.
// Main thread only.
class VXStartAtLoginController {
public:
    static constexpr std::string_view kStartAtLoginKey = "VXStartAtLogin";
    static constexpr std::string_view kHelperPath = "Contents/Library/LoginItems/StartAtLoginHelper.app";

    VXStartAtLoginController();

    // Writes the wish, then asks the system; a refusal is logged and the wish stays written.
    // Without a helper the system is not asked.
    void setStartAtLogin(bool startAtLogin);
    // False without a helper.
    bool startAtLogin() const;

    // The "OnDemand" value of the first job of the user's launch domain labelled with the
    // identifier; false when there is none or it has no such value.
    static bool bundleIDExistsAsLoginItem(std::string_view bundleIdentifier);
    // Applies the setting (false when unset) to the system.
    static void setFromPrefs();

    // The helper's identifier, nullopt without a helper (or before a controller was made).
    static std::optional<std::string> helperBundleIdentifier();
    // Forgets the helper's identifier, so that the next controller reads it again (between
    // sessions).
    static void resetHelperBundleIdentifier();
};
