#include "platform/ui/PasteboardItem.h"

#include <gtest/gtest.h>

namespace {

using platform::PasteboardItem;

TEST(PasteboardItemTest, TypesKeepTheOrderTheyWereFirstSetIn) {
    PasteboardItem item;
    EXPECT_TRUE(item.setString("public.html", "<i>a</i>"));
    EXPECT_TRUE(item.setData("public.png", {0, 1}));
    EXPECT_TRUE(item.setString("public.html", "<b>b</b>"));
    EXPECT_EQ(item.types(), (std::vector<std::string>{"public.html", "public.png"}));
    EXPECT_EQ(item.stringForType("public.html"), "<b>b</b>");
    EXPECT_EQ(item.dataForType("public.png"), (platform::Data{0, 1}));
    EXPECT_EQ(item.dataForType("public.rtf"), std::nullopt);
}

TEST(PasteboardItemTest, AnEmptyTypeIsRefused) {
    PasteboardItem item;
    EXPECT_FALSE(item.setString("", "text"));
    EXPECT_TRUE(item.types().empty());
}

}  // namespace
