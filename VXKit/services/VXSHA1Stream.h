#pragma once

#include "platform/foundation/Value.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

struct evp_md_ctx_st;

// A SHA-1 digest fed piece by piece, for inputs too large to hold in memory at once. The result
// equals VXSHA1Digest of all the pieces joined.
class VXSHA1Stream {
public:
    VXSHA1Stream();
    ~VXSHA1Stream();
    VXSHA1Stream(const VXSHA1Stream&) = delete;
    VXSHA1Stream& operator=(const VXSHA1Stream&) = delete;

    void append(std::span<const uint8_t> bytes);
    void append(std::string_view text);
    uint64_t length() const { return length_; }
    // Ends the stream; nothing may be appended after.
    platform::Data finish();

private:
    struct Release {
        void operator()(evp_md_ctx_st* context) const;
    };
    std::unique_ptr<evp_md_ctx_st, Release> context_;
    uint64_t length_ = 0;
};
