#pragma once

#include "platform/ui/Bitmap.h"

#include <filesystem>
#include <string>

namespace desktop {

// The X server's own picture of the whole screen (the root window's pixels), read on a
// connection of the test's own. Throws when the display cannot be read.
platform::Bitmap captureScreen(const std::string& displayName);
// Writes it as <name>.png into the pictures folder (tests/support/PicturesFolder.h) with the
// program's image code; its path.
std::filesystem::path writeScreenPicture(const platform::Bitmap& picture, const std::string& name);

}  // namespace desktop
