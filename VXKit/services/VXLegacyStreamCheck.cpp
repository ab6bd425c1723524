#include "VXKit/services/VXLegacyStreamCheck.h"

namespace {

constexpr uint8_t kPlus = '+';
constexpr size_t kSeparatorLength = 3;

}  // namespace

void VXLegacyStreamCheck::begin() {
    empty_ = true;
    plusRun_ = 0;
}

void VXLegacyStreamCheck::append(std::span<const uint8_t> bytes) {
    for (const uint8_t byte : bytes) {
        if (byte == kPlus) {
            if (empty_ || ++plusRun_ >= kSeparatorLength) unambiguous_ = false;
        } else {
            plusRun_ = 0;
        }
        empty_ = false;
    }
}

void VXLegacyStreamCheck::append(std::string_view text) {
    append(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

void VXLegacyStreamCheck::end() {
    if (plusRun_ > 0) unambiguous_ = false;
}
