#pragma once

namespace platform {

// The crash reporter hands control back to the application through its delegate once it has
// started (after any question about a pending report).
class CrashReporterDelegate {
public:
    virtual ~CrashReporterDelegate() = default;
    virtual void crashReporterDidFinishStarting() = 0;
};

}  // namespace platform
