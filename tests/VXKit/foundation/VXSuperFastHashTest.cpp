#include "VXKit/foundation/VXSuperFastHash.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

uint32_t hash(const std::vector<uint8_t>& bytes) {
    return VXSuperFastHash(bytes.data(), static_cast<int32_t>(bytes.size()));
}
uint32_t hash(const char* text) {
    return VXSuperFastHash(reinterpret_cast<const uint8_t*>(text), static_cast<int32_t>(std::strlen(text)));
}

// Values of the published function.
TEST(VXSuperFastHash, MatchesThePublishedFunction) {
    struct Case {
        const char* text;
        uint32_t expected;
    };
    const Case cases[] = {
        {"a", 291415938u},
        {"ab", 1366002500u},
        {"abc", 3535673738u},
        {"abcd", 3671636187u},
        {"abcde", 1374488366u},
        {"hello world", 2794219650u},
        {"The quick brown fox jumps over the lazy dog", 96435427u},
    };
    for (const Case& c : cases) EXPECT_EQ(hash(c.text), c.expected) << c.text;

    // Trailing bytes with the high bit set are read as signed.
    EXPECT_EQ(hash({0x01, 0x02, 0x80}), 3249269173u);
    EXPECT_EQ(hash({0xFE, 0xFF}), 4104370025u);
    EXPECT_EQ(hash({0xFF}), 0u);

    std::vector<uint8_t> big(20000);
    for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 + 3);
    EXPECT_EQ(VXSuperFastHash(big.data(), 16384), 3265999378u);
    EXPECT_EQ(VXSuperFastHash(big.data(), 20000), 827293796u);
}

TEST(VXSuperFastHash, NoBytesHashToZero) {
    const uint8_t byte = 'a';
    EXPECT_EQ(VXSuperFastHash(nullptr, 5), 0u);
    EXPECT_EQ(VXSuperFastHash(&byte, 0), 0u);
    EXPECT_EQ(VXSuperFastHash(&byte, -1), 0u);
}

}  // namespace
