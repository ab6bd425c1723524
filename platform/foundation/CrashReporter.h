#pragma once

#include "platform/foundation/CrashReporterDelegate.h"
#include "platform/foundation/time/Clock.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// The crash reporter, in the shape the application uses: configured with the application's
// identifier at the report service (32 lower-case hexadecimal digits), the maker's name and a
// delegate, then started; it hands control back through the delegate. Reports are kept on this
// machine only (files under the home folder's Library/Logs/CrashReporter and the system log);
// nothing is ever sent. Main thread only.
//
// How the hand-back comes is the reporter's business, so tests choose it: at once inside
// start(), or on the main queue after a delay, any number of times (0: never).
class CrashReporter {
public:
    struct HandBack {
        int times = 1;
        bool synchronous = false;
        TimeInterval delay = 0;
    };

    static CrashReporter& shared();
    // Unconfigured, not started, no reports, one asynchronous hand-back at once; hand-backs
    // still queued from before are dropped.
    static void resetShared();

    // False (and logged) for an identifier that is not 32 lower-case hexadecimal digits; the
    // reporter then stays unconfigured.
    bool configure(std::string appIdentifier, std::string companyName, CrashReporterDelegate* delegate);
    bool isConfigured() const { return configured_; }
    // Starts once; false (and no hand-back) when not configured or already started.
    bool start();
    bool isStarted() const { return started_; }

    const HandBack& handBack() const { return handBack_; }
    void setHandBack(HandBack handBack) { handBack_ = handBack; }

    // Records a report of an exception the application caught.
    void recordException(const std::string& description);
    const std::vector<std::string>& reports() const { return reports_; }
    // The folder the reports are written to.
    static std::filesystem::path reportsFolder();

private:
    void handControlBack(uint64_t generation);

    bool configured_ = false;
    bool started_ = false;
    std::string appIdentifier_;
    std::string companyName_;
    CrashReporterDelegate* delegate_ = nullptr;
    HandBack handBack_;
    std::vector<std::string> reports_;
    uint64_t generation_ = 0;
};

}  // namespace platform
