#pragma once

#include "platform/foundation/Observable.h"

// Whether the user lets this program use the accessibility interface. The desktop sends no
// notice when the user grants or withdraws it, so the application calls refreshState after user
// input; that announces a change to observers of "axEnabled" and posts
// VXUniversalAccessStateChangedNotification. Main thread only.
class VXUniversalAccessHelper : public platform::Observable {
public:
    static constexpr const char* kStateChangedNotification = "VXUniversalAccessStateChangedNotification";

    // Made on first use and kept for the rest of the run; its first refreshState runs only once
    // it is the shared instance, so an observer may reach it from its handler.
    static VXUniversalAccessHelper& sharedInstance();

    // The trust state, asking the desktop to show its permission prompt when `prompt` is set and
    // trust is missing; never waits for the user.
    static bool checkAxTrustedWithPrompt(bool prompt);
    static bool enableUniversalAccess();

    // Observable, key "axEnabled". Every read asks the desktop again.
    bool isAxEnabled() const;
    // Reads the live state and announces it when it differs from the one seen last time.
    void refreshState();

    VXUniversalAccessHelper() = default;

private:
    bool axWasEnabled_ = false;
};
