#include "VXKit/services/VXTypeConformance.h"

#include "platform/foundation/TypeIdentifiers.h"

#include <gtest/gtest.h>

namespace {

using platform::TypeIdentifiers;

TEST(VXTypeConformanceTest, TypesConformToThemselvesAndEverythingAboveThem) {
    const struct {
        const char* type;
        bool plainText, fileURL;
    } cases[] = {
        {"public.plain-text", true, false},       {"public.utf8-plain-text", true, false},
        {"PUBLIC.UTF16-PLAIN-TEXT", true, false}, {"public.html", false, false},
        {"public.file-url", false, true},         {"public.url", false, false},
        {"com.example.unknown", false, false},    {"", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(VXTypeConformsToPlainText(c.type), c.plainText);
        EXPECT_EQ(VXTypeConformsToFileURL(c.type), c.fileURL);
    }
    EXPECT_TRUE(TypeIdentifiers::conformsTo("public.utf8-plain-text", "public.data"));
    EXPECT_TRUE(TypeIdentifiers::conformsTo("com.example.unknown", "com.example.unknown"));
}

TEST(VXTypeConformanceTest, PreferredExtensionsComeFromTheTypeItself) {
    EXPECT_EQ(TypeIdentifiers::preferredFilenameExtension("public.utf8-plain-text"), "txt");
    EXPECT_EQ(TypeIdentifiers::preferredFilenameExtension("public.png"), "png");
    EXPECT_EQ(TypeIdentifiers::preferredFilenameExtension("public.text"), std::nullopt);
    EXPECT_EQ(TypeIdentifiers::preferredFilenameExtension("com.example.unknown"), std::nullopt);
}

}  // namespace
