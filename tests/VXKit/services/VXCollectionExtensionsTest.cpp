#include "VXKit/services/VXCollectionExtensions.h"
#include "VXKit/services/VXDictionaryExtensions.h"

#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace {

using platform::Value;

TEST(VXCollectionExtensions, BlocksThatAnswerNullLeaveTheirElementOut) {
    const std::vector<std::string> ids{"FnEquiv", "", "OnOff"};
    auto key = [](const std::string& id) -> std::optional<std::string> {
        if (id.empty()) return std::nullopt;
        return "SPShortcut." + id;
    };
    EXPECT_EQ(mappedArrayUsingBlock(ids, key), (std::vector<std::string>{"SPShortcut.FnEquiv", "SPShortcut.OnOff"}));
    EXPECT_TRUE(mappedArrayUsingBlock(std::vector<std::string>{}, key).empty());

    const std::vector<int> numbers{1, 2, 3, 4};
    auto evenAsValue = [](int n) { return n % 2 ? Value() : Value(n); };
    EXPECT_EQ(mappedArrayUsingBlock(numbers, evenAsValue), (std::vector<Value>{2, 4}));
    // Equal results collect once.
    EXPECT_EQ(
        collectSet(numbers, [](int n) -> std::optional<int> { return n > 1 ? std::optional(n % 2) : std::nullopt; }),
        (std::set<int>{0, 1}));
    EXPECT_EQ(filteredArrayUsingBlock(numbers, [](int n) { return n > 2; }), (std::vector<int>{3, 4}));
    EXPECT_EQ(filteredSetUsingBlock(std::set<int>{1, 2, 3}, [](int n) { return n != 2; }), (std::set<int>{1, 3}));
}

TEST(VXCollectionExtensions, ReadsPastTheEndAndNullAddsAreNull) {
    const std::vector<int> empty;
    const std::vector<int> two{7, 8};
    EXPECT_EQ(safeFirstObject(empty), nullptr);
    EXPECT_EQ(*safeFirstObject(two), 7);
    EXPECT_EQ(*safeObjectAtIndex(two, 1), 8);
    EXPECT_EQ(safeObjectAtIndex(two, 2), nullptr);
    EXPECT_EQ(safeObjectAtIndex(two, static_cast<size_t>(-1)), nullptr);

    std::vector<Value> values;
    safeAddObject(values, Value());
    safeAddObject(values, Value("a"));
    std::set<std::string> names;
    safeAddObject(names, std::optional<std::string>());
    safeAddObject(names, std::optional<std::string>("b"));
    std::vector<std::shared_ptr<int>> pointers;
    safeAddObject(pointers, std::shared_ptr<int>());
    safeAddObject(pointers, std::make_shared<int>(1));
    EXPECT_EQ(values, std::vector<Value>{"a"});
    EXPECT_EQ(names, std::set<std::string>{"b"});
    EXPECT_EQ(pointers.size(), 1u);
}

TEST(VXCollectionExtensions, DictionaryEntriesChangeOnlyForRealObjectsAndKeys) {
    platform::Dictionary entries{{"kept", 1}};
    safeSetObject(entries, Value(), std::string("null object"));
    safeSetObject(entries, Value(2), std::optional<std::string>());
    safeSetObject(entries, Value(3), std::string("kept"));
    safeRemoveObjectForKey(entries, std::string("absent"));
    safeRemoveObjectForKey(entries, std::optional<std::string>());
    EXPECT_EQ(entries, (platform::Dictionary{{"kept", 3}}));
    safeRemoveObjectForKey(entries, std::string("kept"));
    EXPECT_TRUE(entries.empty());

    const platform::Dictionary base{{"a", 1}, {"b", 2}};
    const platform::Dictionary over{{"b", 3}, {"c", 4}};
    EXPECT_EQ(dictionaryByAddingEntriesFromDictionary(base, &over),
              (platform::Dictionary{{"a", 1}, {"b", 3}, {"c", 4}}));
    EXPECT_EQ(dictionaryByAddingEntriesFromDictionary(base, nullptr), base);
}

TEST(VXCollectionExtensions, DictionaryWithDataTakesOnlyPropertyListDictionaries) {
    auto bytes = [](const Value& value, platform::PropertyList::Format format) {
        return platform::PropertyList::serialize(value, format).value();
    };
    const Value dictionary = Value::dictionary({{"Click", "Double"}});
    EXPECT_EQ(dictionaryWithData(bytes(dictionary, platform::PropertyList::Format::Binary)),
              *dictionary.asDictionary());
    EXPECT_EQ(dictionaryWithData(bytes(dictionary, platform::PropertyList::Format::XML)), *dictionary.asDictionary());
    EXPECT_EQ(dictionaryWithData(bytes(Value::array({1}), platform::PropertyList::Format::XML)), std::nullopt);
    const std::string text = "not a property list";
    EXPECT_EQ(dictionaryWithData(std::vector<uint8_t>(text.begin(), text.end())), std::nullopt);
    EXPECT_EQ(dictionaryWithData({}), std::nullopt);
}

}  // namespace
