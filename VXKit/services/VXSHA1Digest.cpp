#include "VXKit/services/VXSHA1Digest.h"

#include <openssl/sha.h>

platform::Data VXSHA1Digest(std::span<const uint8_t> bytes) {
    platform::Data digest(kVXSHA1DigestLength);
    SHA1(bytes.data(), bytes.size(), digest.data());
    return digest;
}
