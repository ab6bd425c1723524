#include "VXKit/services/VXDictionaryExtensions.h"

#include "platform/foundation/PropertyList.h"

std::optional<platform::Dictionary> dictionaryWithData(std::span<const uint8_t> data) {
    auto parsed = platform::PropertyList::parse(data);
    if (!parsed.ok()) return std::nullopt;
    const platform::Dictionary* dictionary = parsed.value().asDictionary();
    if (!dictionary) return std::nullopt;
    return *dictionary;
}

platform::Dictionary dictionaryByAddingEntriesFromDictionary(const platform::Dictionary& receiver,
                                                             const platform::Dictionary* other) {
    platform::Dictionary merged = receiver;
    if (other)
        for (const auto& [key, value] : *other) merged.insert_or_assign(key, value);
    return merged;
}
