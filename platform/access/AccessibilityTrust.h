#pragma once

namespace platform {

// Whether this process is trusted to use the accessibility interface (the user granted it in
// the desktop's privacy settings). Asking with the prompt shows the desktop's own prompt when
// trust is missing; the call answers at once and never waits for the user.
class AccessibilityTrust {
public:
    static bool isProcessTrusted();
    static bool isProcessTrustedWithPrompt(bool prompt);
};

}  // namespace platform
