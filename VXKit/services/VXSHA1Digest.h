#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <span>

inline constexpr size_t kVXSHA1DigestLength = 20;

// The 20-byte SHA-1 of the bytes (of no bytes, for an empty block).
platform::Data VXSHA1Digest(std::span<const uint8_t> bytes);
