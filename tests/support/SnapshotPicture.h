#pragma once

#include "platform/sim/SimWindowServer.h"
#include "platform/ui/Graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Writes the picture twice as large as <name>.png in a temporary folder, or in the folder
// STILLPRESS_SNAPSHOT_DIR names (docs/images for the pictures of the documentation).
inline void SPWritePicture(const platform::Bitmap& picture, const std::string& name) {
    platform::Bitmap large(picture.width() * 2, picture.height() * 2);
    {
        platform::Graphics g(large);
        g.setImageInterpolation(platform::ImageInterpolation::none);
        g.drawBitmap(picture, g.bounds());
    }
    const char* dir = std::getenv("STILLPRESS_SNAPSHOT_DIR");
    const std::filesystem::path folder =
        dir ? std::filesystem::path(dir) : std::filesystem::temp_directory_path();
    EXPECT_TRUE(large.writePNG((folder / (name + ".png")).string()));
}

// The same of the screen over the area.
inline void SPWriteSnapshotPicture(platform::sim::SimWindowServer& server,
                                   const platform::Rect& area, const std::string& name) {
    SPWritePicture(server.composite(area), name);
}
