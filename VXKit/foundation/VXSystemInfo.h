#pragma once

#include "platform/foundation/ProcessTypes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the program can ask about applications and the system. No state, no locks beyond the
// platform's, and no accessibility calls: the engine asks the process questions on every dwell.
// nullopt stands for "none".

// The bundle identifier of the program's own running-application record.
std::optional<std::string> VXCurrentApplicationBundleIdentifier();
// nullopt when no running application has the pid (0, -1, one that quit) or it has no bundle
// identifier.
std::optional<std::string> VXBundleIdentifierForPid(platform::ProcessID pid);
// 0 when there is none.
platform::ProcessID VXMenuBarOwnerPid();
platform::ProcessID VXFrontmostPid();
// The frontmost application is this program, compared by bundle identifier; false when the
// frontmost application has none.
bool VXIsFrontmostApplication();

// The hardware model ("hw.model"); "Unknown Mac" when it is unavailable or not UTF-8.
std::string VXMachineModel();
// "major.minor.patch", from the process information on systems that answer it (10.10 on), else
// from the older per-selector query, where a selector that fails counts as 0.
std::string VXSystemVersionString();

// "CFBundleVersion" read as one integer: leading white space and a sign are taken, then the
// digits, and the rest is ignored ("57b3" gives 57, "-5" gives -5; too many digits saturate).
// nullopt when the value is missing, not a string or does not begin with an integer ("b57").
std::optional<int64_t> VXBundleBuildNumber();
// "CFBundleShortVersionString"; empty when missing.
std::string VXBundleVersionString();
// "<version> (<build number>)", each part empty when missing.
std::string VXBundleVersionAndBuildString();
bool VXIsApplicationInstalled(std::string_view bundleIdentifier);

// Release tests on the interface library's version number, rounded down.
bool VXSystemIsAtMost10_6();
bool VXSystemIsAtMost10_7();
bool VXSystemIsAtMost10_8();
bool VXSystemIsAtMost10_9();
bool VXSystemIsAtMost10_10();
