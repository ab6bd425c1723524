#pragma once

#include "platform/sim/SimWindowServer.h"
#include "platform/ui/Graphics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// Where the pictures of this run of a test program go: the folder STILLPRESS_SNAPSHOT_DIR names
// (docs/images for the pictures of the documentation), else a folder of this process's own under
// the tests' temporary folder, made on first use and kept for a person to look at, so that test
// programs running at once never write over each other's pictures.
inline const std::filesystem::path& SPPicturesFolder() {
    static const std::filesystem::path folder = [] {
        if (const char* dir = std::getenv("STILLPRESS_SNAPSHOT_DIR"))
            return std::filesystem::path(dir);
        std::string pattern = (std::filesystem::path(::testing::TempDir()) /
                               ("stillpress-pictures-" + std::to_string(::getpid()) + "-XXXXXX"))
                                  .string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("cannot make a folder for pictures");
        std::fprintf(stderr, "pictures of this run: %s\n", pattern.c_str());
        return std::filesystem::path(pattern);
    }();
    return folder;
}

// Writes the picture twice as large as <name>.png in the pictures folder; its path.
inline std::filesystem::path SPWritePicture(const platform::Bitmap& picture,
                                            const std::string& name) {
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
inline std::filesystem::path SPWriteSnapshotPicture(platform::sim::SimWindowServer& server,
                                                    const platform::Rect& area,
                                                    const std::string& name) {
    return SPWritePicture(server.composite(area), name);
}
