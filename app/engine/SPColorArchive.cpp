#include "app/engine/SPColorArchive.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace SPColorArchive {

namespace {

constexpr uint8_t kMagic[3] = {'S', 'P', 'C'};
constexpr uint8_t kVersion = 1;
constexpr size_t kSize = 4 + 4 * sizeof(float);

void putFloat(platform::Data& out, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(bits >> shift));
}

float getFloat(const uint8_t* bytes) {
    uint32_t bits = 0;
    for (int i = 3; i >= 0; --i) bits = (bits << 8) | bytes[i];
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

platform::Data encode(const platform::Color& color) {
    platform::Data out(std::begin(kMagic), std::end(kMagic));
    out.push_back(kVersion);
    for (double component : {color.red, color.green, color.blue, color.alpha})
        putFloat(out, static_cast<float>(component));
    return out;
}

std::optional<platform::Color> decode(const platform::Data& data) {
    if (data.size() != kSize || std::memcmp(data.data(), kMagic, sizeof kMagic) != 0 || data[3] != kVersion)
        return std::nullopt;
    double components[4];
    for (int i = 0; i < 4; ++i) {
        float value = getFloat(data.data() + 4 + 4 * i);
        if (!std::isfinite(value) || value < 0 || value > 1) return std::nullopt;
        components[i] = value;
    }
    return platform::Color{components[0], components[1], components[2], components[3]};
}

}  // namespace SPColorArchive
