#pragma once

#include "platform/foundation/Value.h"

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>

#include <cstdio>
#include <filesystem>

#include <memory>
#include <stdexcept>

namespace vxkit::test {

using platform::Data;
using platform::Dictionary;

// A fresh RSA key pair with the exponent 3, made at run time: no key ships with the sources.
struct KeyPair {
    std::shared_ptr<EVP_PKEY> key;
    Data modulus, privateExponent;

    static KeyPair make(int bits = 2048) {
        std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
            EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), EVP_PKEY_CTX_free);
        std::unique_ptr<BIGNUM, decltype(&BN_free)> three(BN_new(), BN_free);
        BN_set_word(three.get(), 3);
        EVP_PKEY* made = nullptr;
        if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
            EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), bits) != 1 ||
            EVP_PKEY_CTX_set1_rsa_keygen_pubexp(context.get(), three.get()) != 1 ||
            EVP_PKEY_keygen(context.get(), &made) != 1)
            throw std::runtime_error("cannot make an RSA key");
        KeyPair pair{std::shared_ptr<EVP_PKEY>(made, EVP_PKEY_free), {}, {}};
        pair.modulus = bytesOf(made, OSSL_PKEY_PARAM_RSA_N);
        pair.privateExponent = bytesOf(made, OSSL_PKEY_PARAM_RSA_D);
        return pair;
    }

    Dictionary both() const { return {{"Public Key", modulus}, {"Private Key", privateExponent}}; }
    Dictionary publicOnly() const { return {{"Public Key", modulus}}; }

    // Checked independently of the code under test: OpenSSL digests the stream itself and
    // checks the padding.
    bool verifies(const Data& signature, const Data& stream) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        EVP_PKEY_CTX* keyContext = nullptr;
        return EVP_DigestVerifyInit(context.get(), &keyContext, EVP_sha1(), nullptr, key.get()) == 1 &&
               EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) == 1 &&
               EVP_DigestVerify(context.get(), signature.data(), signature.size(), stream.data(), stream.size()) == 1;
    }
    // A signature over the stream, as a signer that knows only the first form makes it.
    Data sign(const Data& stream) const {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
        EVP_PKEY_CTX* keyContext = nullptr;
        size_t length = 0;
        if (EVP_DigestSignInit(context.get(), &keyContext, EVP_sha1(), nullptr, key.get()) != 1 ||
            EVP_PKEY_CTX_set_rsa_padding(keyContext, RSA_PKCS1_PADDING) != 1 ||
            EVP_DigestSign(context.get(), nullptr, &length, stream.data(), stream.size()) != 1)
            throw std::runtime_error("cannot sign");
        Data signature(length);
        EVP_DigestSign(context.get(), signature.data(), &length, stream.data(), stream.size());
        signature.resize(length);
        return signature;
    }

    // The public key as a PEM file, for the openssl command.
    void writePublicKeyPEM(const std::filesystem::path& file) const {
        std::FILE* out = std::fopen(file.c_str(), "w");
        if (!out) throw std::runtime_error("cannot write " + file.string());
        const bool written = PEM_write_PUBKEY(out, key.get()) == 1;
        std::fclose(out);
        if (!written) throw std::runtime_error("cannot write the public key");
    }

private:
    static Data bytesOf(EVP_PKEY* key, const char* name) {
        BIGNUM* number = nullptr;
        EVP_PKEY_get_bn_param(key, name, &number);
        Data bytes(static_cast<size_t>(BN_num_bytes(number)));
        BN_bn2bin(number, bytes.data());
        BN_free(number);
        return bytes;
    }
};

}  // namespace vxkit::test
