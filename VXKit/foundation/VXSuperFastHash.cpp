#include "VXKit/foundation/VXSuperFastHash.h"

namespace {

uint32_t get16bits(const uint8_t* d) { return (static_cast<uint32_t>(d[1]) << 8) + d[0]; }

// A byte read as signed, widened as the published code widens it.
uint32_t signedByte(uint8_t b) { return static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(b))); }

}  // namespace

uint32_t VXSuperFastHash(const uint8_t* bytes, int32_t length) {
    if (length <= 0 || !bytes) return 0;
    uint32_t hash = static_cast<uint32_t>(length);
    const int32_t rem = length & 3;
    for (int32_t blocks = length >> 2; blocks > 0; --blocks) {
        hash += get16bits(bytes);
        const uint32_t tmp = (get16bits(bytes + 2) << 11) ^ hash;
        hash = (hash << 16) ^ tmp;
        bytes += 4;
        hash += hash >> 11;
    }
    switch (rem) {
        case 3:
            hash += get16bits(bytes);
            hash ^= hash << 16;
            hash ^= signedByte(bytes[2]) << 18;
            hash += hash >> 11;
            break;
        case 2:
            hash += get16bits(bytes);
            hash ^= hash << 11;
            hash += hash >> 17;
            break;
        case 1:
            hash += signedByte(bytes[0]);
            hash ^= hash << 10;
            hash += hash >> 1;
            break;
    }
    hash ^= hash << 3;
    hash += hash >> 5;
    hash ^= hash << 4;
    hash += hash >> 17;
    hash ^= hash << 25;
    hash += hash >> 6;
    return hash;
}
