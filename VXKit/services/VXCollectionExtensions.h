#pragma once

#include "platform/foundation/Value.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

// Collection work that tolerates null: a null element is skipped instead of raising. "Null" is
// an empty std::optional, a null pointer (raw or smart) or a null platform::Value; any other
// value is never null. Blocks may answer any of these.

namespace vxkit::detail {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
bool isNull(const T& object) {
    if constexpr (std::is_same_v<T, platform::Value>) return object.isNull();
    else if constexpr (IsOptional<T>::value) return !object.has_value();
    else if constexpr (std::is_pointer_v<T> || std::is_constructible_v<bool, const T&>) return !object;
    else return false;
}

// What a non-null object stands for: the value of an optional, anything else itself.
template <class T>
decltype(auto) unwrap(T&& object) {
    if constexpr (IsOptional<std::remove_cvref_t<T>>::value) return *std::forward<T>(object);
    else return std::forward<T>(object);
}

template <class T>
using Unwrapped = std::remove_cvref_t<decltype(unwrap(std::declval<T>()))>;

}  // namespace vxkit::detail

// The first element, or nullptr when the array is empty.
template <class T>
const T* safeFirstObject(const std::vector<T>& array) {
    return array.empty() ? nullptr : &array.front();
}

// The element at the index, or nullptr when the index is not less than the count.
template <class T>
const T* safeObjectAtIndex(const std::vector<T>& array, size_t index) {
    return index < array.size() ? &array[index] : nullptr;
}

// The block's results in element order, null results left out.
template <class T, class Block>
auto mappedArrayUsingBlock(const std::vector<T>& array, Block block) {
    using Result = std::invoke_result_t<Block&, const T&>;
    std::vector<vxkit::detail::Unwrapped<Result>> mapped;
    for (const T& element : array) {
        Result result = block(element);
        if (!vxkit::detail::isNull(result)) mapped.push_back(vxkit::detail::unwrap(std::move(result)));
    }
    return mapped;
}

// The elements for which the block is true, in order.
template <class T, class Block>
std::vector<T> filteredArrayUsingBlock(const std::vector<T>& array, Block block) {
    std::vector<T> kept;
    std::copy_if(array.begin(), array.end(), std::back_inserter(kept), block);
    return kept;
}

// The set of the block's results, null results left out.
template <class T, class Block>
auto collectSet(const std::vector<T>& array, Block block) {
    using Result = std::invoke_result_t<Block&, const T&>;
    std::set<vxkit::detail::Unwrapped<Result>> collected;
    for (const T& element : array) {
        Result result = block(element);
        if (!vxkit::detail::isNull(result)) collected.insert(vxkit::detail::unwrap(std::move(result)));
    }
    return collected;
}

// The elements for which the block is true.
template <class T, class Compare, class Block>
std::set<T, Compare> filteredSetUsingBlock(const std::set<T, Compare>& set, Block block) {
    std::set<T, Compare> kept;
    std::copy_if(set.begin(), set.end(), std::inserter(kept, kept.end()), block);
    return kept;
}

// Appends (to an array) or adds (to a set) the object when it is not null.
template <class Collection, class Object>
void safeAddObject(Collection& collection, Object&& object) {
    if (vxkit::detail::isNull(object)) return;
    collection.insert(collection.end(), vxkit::detail::unwrap(std::forward<Object>(object)));
}

// Sets the entry only when both the object and the key are not null.
template <class Map, class Object, class Key>
void safeSetObject(Map& map, Object&& object, Key&& key) {
    if (vxkit::detail::isNull(object) || vxkit::detail::isNull(key)) return;
    map.insert_or_assign(vxkit::detail::unwrap(std::forward<Key>(key)),
                         vxkit::detail::unwrap(std::forward<Object>(object)));
}

// Removes the key's entry when there is one (a null key has none).
template <class Map, class Key>
void safeRemoveObjectForKey(Map& map, const Key& key) {
    if (vxkit::detail::isNull(key)) return;
    if (auto entry = map.find(vxkit::detail::unwrap(key)); entry != map.end()) map.erase(entry);
}
