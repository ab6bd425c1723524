#pragma once

#include "platform/ui/CrashReportingApplication.h"

// The program's application class (the principal class Info.plist names). Exceptions that
// escape a run-loop callout become crash reports, as the crash reporter's application class
// makes them.
class SPApplication : public platform::CrashReportingApplication {};
