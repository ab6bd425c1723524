#include "platform/ui/CrashReportingApplication.h"

#include "platform/foundation/CrashReporter.h"

namespace platform {

void CrashReportingApplication::reportException(std::exception_ptr error) {
    Application::reportException(error);
    CrashReporter::shared().recordException("uncaught exception: " + describe(error));
}

}  // namespace platform
