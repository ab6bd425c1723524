#pragma once

// Settings of the kit's build rather than of the user: where its links and feedback mail go.
namespace VXKitBuildSettings {

// The maker's web site, which redirects the kit's links ("/link/<identifier>/<name>") to pages.
inline constexpr const char* kMakerWebHost = "www.quillfern.example";
// Where feedback mail goes.
inline constexpr const char* kFeedbackAddress = "support@quillfern.example";
// The platform's application store.
inline constexpr const char* kAppStoreHost = "apps.store.example";

}  // namespace VXKitBuildSettings
