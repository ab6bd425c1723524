#pragma once

#include "platform/sim/SimWindowServer.h"
#include "platform/ui/Graphics.h"
#include "tests/support/PicturesFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

// Writes the picture twice as large as <name>.png in the pictures folder; its path.
inline std::filesystem::path SPWritePicture(const platform::Bitmap& picture, const std::string& name) {
    platform::Bitmap large(picture.width() * 2, picture.height() * 2);
    {
        platform::Graphics g(large);
        g.setImageInterpolation(platform::ImageInterpolation::none);
        g.drawBitmap(picture, g.bounds());
    }
    const std::filesystem::path path = SPPicturesFolder() / (name + ".png");
    EXPECT_TRUE(large.writePNG(path.string())) << path;
    return path;
}

// The same of the screen over the area.
inline std::filesystem::path SPWriteSnapshotPicture(platform::sim::SimWindowServer& server, const platform::Rect& area,
                                                    const std::string& name) {
    return SPWritePicture(server.composite(area), name);
}
