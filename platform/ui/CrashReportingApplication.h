#pragma once

#include "platform/ui/Application.h"

namespace platform {

// The crash reporter's application class: an exception that escapes a run-loop callout is
// logged and recorded as a crash report (kept on this machine), and the run goes on.
class CrashReportingApplication : public Application {
protected:
    void reportException(std::exception_ptr error) override;
};

}  // namespace platform
