#include "VXKit/services/VXSHA1Stream.h"

#include "VXKit/services/VXSHA1Digest.h"

#include <openssl/evp.h>

#include <stdexcept>

void VXSHA1Stream::Release::operator()(evp_md_ctx_st* context) const { EVP_MD_CTX_free(context); }

VXSHA1Stream::VXSHA1Stream() : context_(EVP_MD_CTX_new()) {
    if (!context_ || EVP_DigestInit_ex(context_.get(), EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("the SHA-1 digest is not available");
}

VXSHA1Stream::~VXSHA1Stream() = default;

void VXSHA1Stream::append(std::span<const uint8_t> bytes) {
    EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size());
    length_ += bytes.size();
}

void VXSHA1Stream::append(std::string_view text) {
    append(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

platform::Data VXSHA1Stream::finish() {
    platform::Data digest(kVXSHA1DigestLength);
    unsigned int written = 0;
    EVP_DigestFinal_ex(context_.get(), digest.data(), &written);
    return digest;
}
