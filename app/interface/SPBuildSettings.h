#pragma once

// Settings of the build rather than of the user.
namespace SPBuildSettings {

// Release builds take no feed address from the settings.
#ifdef NDEBUG
inline constexpr bool kIsReleaseBuild = true;
#else
inline constexpr bool kIsReleaseBuild = false;
#endif

inline constexpr const char* kUpdateServer = "https://updates.quillfern.example";
inline constexpr const char* kReleaseFeedPath = "/update/stillpress/appcast.xml";
// The crash-report service and this application's identifier there; an empty identifier means
// the build has no service, and then no beta feed either.
inline constexpr const char* kCrashReportService = "https://reports.quillfern.example";
inline constexpr const char* kCrashReportAppIdentifier = "5f0c2b9e8d7a41c6b3e29f1a0d4c8e7b";
inline constexpr const char* kCompanyName = "Quillfern";
// The maker's web address as the about box shows it (a click there opens the program's site).
inline constexpr const char* kMakerWebAddress = "www.quillfern.example";

}  // namespace SPBuildSettings
