#pragma once

#include <cstdint>

// The published SuperFastHash function, exactly as published, including its reading of the last
// one to three bytes (16-bit little-endian reads, a single trailing byte or the third of three
// taken as a signed byte). 0 when there are no bytes or the length is not positive.
uint32_t VXSuperFastHash(const uint8_t* bytes, int32_t length);
