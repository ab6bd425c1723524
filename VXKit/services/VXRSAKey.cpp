#include "VXKit/services/VXRSAKey.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

namespace {

struct BignumRelease {
    void operator()(BIGNUM* number) const { BN_free(number); }
};
using Bignum = std::unique_ptr<BIGNUM, BignumRelease>;

struct ContextRelease {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using KeyContext = std::unique_ptr<EVP_PKEY_CTX, ContextRelease>;

struct ParamsRelease {
    void operator()(OSSL_PARAM* params) const { OSSL_PARAM_free(params); }
};
struct BuilderRelease {
    void operator()(OSSL_PARAM_BLD* builder) const { OSSL_PARAM_BLD_free(builder); }
};

Bignum bignumFrom(const platform::Data& bytes) {
    return Bignum(BN_bin2bn(bytes.data(), static_cast<int>(bytes.size()), nullptr));
}

// A context for one signing or verifying operation: PKCS #1 v1.5 with the digest type SHA-1.
KeyContext pkcs1SHA1Context(EVP_PKEY* key, int (*init)(EVP_PKEY_CTX*)) {
    KeyContext context(EVP_PKEY_CTX_new(key, nullptr));
    if (!context || init(context.get()) != 1 || EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        EVP_PKEY_CTX_set_signature_md(context.get(), EVP_sha1()) != 1)
        return nullptr;
    return context;
}

}  // namespace

void VXRSAKey::Release::operator()(evp_pkey_st* key) const { EVP_PKEY_free(key); }

VXRSAKey::VXRSAKey(std::unique_ptr<evp_pkey_st, Release> key) : key_(std::move(key)) {}
VXRSAKey::~VXRSAKey() = default;

std::shared_ptr<const VXRSAKey> VXRSAKey::make(const platform::Data* modulus, const platform::Data* privateExponent) {
    if (!modulus) return nullptr;
    BIGNUM* exponentNumber = nullptr;
    if (!BN_dec2bn(&exponentNumber, "3")) return nullptr;
    const Bignum exponent(exponentNumber);
    const Bignum n = bignumFrom(*modulus);
    const Bignum d = privateExponent ? bignumFrom(*privateExponent) : nullptr;
    if (!n || (privateExponent && !d)) return nullptr;

    std::unique_ptr<OSSL_PARAM_BLD, BuilderRelease> builder(OSSL_PARAM_BLD_new());
    if (!builder || !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get()) ||
        !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, exponent.get()) ||
        (d && !OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_D, d.get())))
        return nullptr;
    std::unique_ptr<OSSL_PARAM, ParamsRelease> params(OSSL_PARAM_BLD_to_param(builder.get()));
    KeyContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    EVP_PKEY* key = nullptr;
    if (!params || !context || EVP_PKEY_fromdata_init(context.get()) != 1 ||
        EVP_PKEY_fromdata(context.get(), &key, d ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY, params.get()) != 1)
        return nullptr;
    return std::shared_ptr<const VXRSAKey>(new VXRSAKey(std::unique_ptr<evp_pkey_st, Release>(key)));
}

std::optional<platform::Data> VXRSAKey::signSHA1Digest(std::span<const uint8_t> digest) const {
    const KeyContext context = pkcs1SHA1Context(key_.get(), EVP_PKEY_sign_init);
    size_t length = 0;
    if (!context || EVP_PKEY_sign(context.get(), nullptr, &length, digest.data(), digest.size()) != 1)
        return std::nullopt;
    platform::Data signature(length);
    if (EVP_PKEY_sign(context.get(), signature.data(), &length, digest.data(), digest.size()) != 1) return std::nullopt;
    signature.resize(length);
    return signature;
}

bool VXRSAKey::verifySHA1Digest(std::span<const uint8_t> digest, std::span<const uint8_t> signature) const {
    const KeyContext context = pkcs1SHA1Context(key_.get(), EVP_PKEY_verify_init);
    return context &&
           EVP_PKEY_verify(context.get(), signature.data(), signature.size(), digest.data(), digest.size()) == 1;
}
