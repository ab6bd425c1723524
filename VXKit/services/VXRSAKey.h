#pragma once

#include "platform/foundation/Value.h"

#include <memory>
#include <optional>
#include <span>

struct evp_pkey_st;

// An RSA key with the public exponent 3, from its modulus and (for signing) its private
// exponent, as unsigned big-endian bytes. Signatures are PKCS #1 v1.5 over a SHA-1 digest (the
// digest's DigestInfo, padded), made through OpenSSL's EVP interface: the same signatures as
// the low-level RSA_sign and RSA_verify with the digest type SHA-1. Immutable once made.
class VXRSAKey {
public:
    // nullptr without a modulus, or when OpenSSL refuses the numbers.
    static std::shared_ptr<const VXRSAKey> make(const platform::Data* modulus, const platform::Data* privateExponent);
    ~VXRSAKey();

    // nullopt without a private exponent or when the signing fails.
    std::optional<platform::Data> signSHA1Digest(std::span<const uint8_t> digest) const;
    bool verifySHA1Digest(std::span<const uint8_t> digest, std::span<const uint8_t> signature) const;

private:
    struct Release {
        void operator()(evp_pkey_st* key) const;
    };
    explicit VXRSAKey(std::unique_ptr<evp_pkey_st, Release> key);

    std::unique_ptr<evp_pkey_st, Release> key_;
};
