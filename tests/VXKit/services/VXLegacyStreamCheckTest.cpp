#include "VXKit/services/VXLegacyStreamCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Parts are fed whole and byte by byte (as a file arrives in pieces): the answer is the same.
TEST(VXLegacyStreamCheckTest, PartsThatCouldPassForSeparatorsAreFound) {
    const struct {
        std::vector<std::string> parts;
        bool unambiguous;
    } cases[] = {
        {{"Tool", "a.txt", "first"}, true},  {{"Tool", "b.txt", "C++ code: i++; j++;"}, true},
        {{"Tool", "a.txt", ""}, true},       {{"Tool", "a.txt", "X+++b+++Y"}, false},
        {{"Tool", "a.txt", "x++++"}, false}, {{"Tool", "a.txt", "x+"}, false},
        {{"Tool", "a.txt", "+x"}, false},    {{"Tool++", "a.txt", "x"}, false},
        {{"Tool", "+", "x"}, false},
    };
    for (const auto& c : cases) {
        for (const bool byteByByte : {false, true}) {
            SCOPED_TRACE(testing::PrintToString(c.parts) + (byteByByte ? " byte by byte" : ""));
            VXLegacyStreamCheck check;
            for (const std::string& part : c.parts) {
                check.begin();
                if (byteByByte)
                    for (const char byte : part) check.append(std::string_view(&byte, 1));
                else check.append(part);
                check.end();
            }
            EXPECT_EQ(check.unambiguous(), c.unambiguous);
        }
    }
}

}  // namespace
