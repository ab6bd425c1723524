#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

// Where the pictures of this run of a test program go: the folder STILLPRESS_SNAPSHOT_DIR names
// (docs/images for the pictures of the documentation), else a folder of this process's own under
// the tests' temporary folder, made on first use and kept for a person to look at, so that test
// programs running at once never write over each other's pictures. Making it removes the picture
// folders of runs more than a day old, so that they do not pile up.
inline const std::filesystem::path& SPPicturesFolder() {
    static const std::filesystem::path folder = [] {
        if (const char* dir = std::getenv("STILLPRESS_SNAPSHOT_DIR")) return std::filesystem::path(dir);
        const std::filesystem::path parent(::testing::TempDir());
        const std::string prefix = "stillpress-pictures-";
        const auto dayAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
        std::error_code error;
        for (std::filesystem::directory_iterator it(parent, error), end; !error && it != end; it.increment(error)) {
            std::error_code ignored;
            if (it->path().filename().string().starts_with(prefix) && it->is_directory(ignored) &&
                it->last_write_time(ignored) < dayAgo)
                std::filesystem::remove_all(it->path(), ignored);
        }
        std::string pattern = (parent / (prefix + std::to_string(::getpid()) + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder for pictures");
        std::fprintf(stderr, "pictures of this run: %s\n", pattern.c_str());
        return std::filesystem::path(pattern);
    }();
    return folder;
}
