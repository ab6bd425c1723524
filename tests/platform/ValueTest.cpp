#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using platform::Value;

TEST(Value, NumericCoercionsSaturateAndTreatNaNAsZero) {
    EXPECT_EQ(Value(true).integerValue(), 1);
    EXPECT_EQ(Value(2.9).integerValue(), 2);
    EXPECT_EQ(Value(-2.9).integerValue(), -2);
    EXPECT_EQ(Value(std::nan("")).integerValue(), 0);
    EXPECT_EQ(Value(1e300).integerValue(), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(Value(-1e300).integerValue(), std::numeric_limits<int64_t>::min());
    EXPECT_EQ(Value("3").integerValue(), std::nullopt);
    EXPECT_EQ(Value(18446744073709551615ull).doubleValue(), 18446744073709551615.0);
    EXPECT_TRUE(Value(18446744073709551615ull).isUnsigned());
}

TEST(Value, LookupsAreTypeSafe) {
    Value d = Value::dictionary({{"a", Value::array({1, "x"})}});
    ASSERT_NE(d.find("a"), nullptr);
    EXPECT_EQ(d.find("a")->at(1)->asString() != nullptr, true);
    EXPECT_EQ(d.find("a")->at(2), nullptr);
    EXPECT_EQ(d.find("b"), nullptr);
    EXPECT_EQ(Value(5).find("a"), nullptr);
    EXPECT_EQ(Value(5).at(0), nullptr);
    EXPECT_EQ(d.description(), "{a = (1, \"x\")}");
}
