#include "platform/ui/FontLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>

using platform::Font;
using platform::FontLibrary;

TEST(FontLibrary, SeesOnlyTheBundledFaces) {
    std::vector<std::string> families = FontLibrary::shared().families();
    std::sort(families.begin(), families.end());
    EXPECT_EQ(families, (std::vector<std::string>{"DejaVu Sans", "DejaVu Sans Mono"}));
}

TEST(FontLibrary, AnEmptyFolderMeasuresNothing) {
    FontLibrary empty("/nonexistent-fonts-folder");
    EXPECT_TRUE(empty.families().empty());
    EXPECT_EQ(empty.measure("text", Font::system(12)).width, 0);
}
