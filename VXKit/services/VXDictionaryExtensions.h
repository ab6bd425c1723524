#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <span>

// The dictionary of a property list (any of its formats); nullopt when the data is not a
// property list or its top level is something else.
std::optional<platform::Dictionary> dictionaryWithData(std::span<const uint8_t> data);
// The receiver's entries with the other's added over them (the other wins on equal keys); a
// null other gives a copy.
platform::Dictionary dictionaryByAddingEntriesFromDictionary(const platform::Dictionary& receiver,
                                                             const platform::Dictionary* other);
