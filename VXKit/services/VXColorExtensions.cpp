#include "VXKit/services/VXColorExtensions.h"

#include "VXKit/services/VXRegexUtils.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

std::string trimmedLowerCase(std::string_view text) {
    const auto isPadding = [](char c) { return c == '#' || c == ' '; };
    while (!text.empty() && isPadding(text.front())) text.remove_prefix(1);
    while (!text.empty() && isPadding(text.back())) text.remove_suffix(1);
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// A pair of lower-case hexadecimal digits as a component 0..1.
double componentOfPair(const std::string& pair) { return static_cast<double>(std::stoul(pair, nullptr, 16)) / 255.0; }

}  // namespace

namespace VXColorExtensions {

platform::Color colorWithHexString(std::string_view text) {
    const std::string hex = trimmedLowerCase(text);
    // Longer text cannot match; the pattern only ever sees a few characters, so no search of it
    // gives up.
    constexpr size_t kLongest = 8;
    if (hex.size() > kLongest) return platform::Color::white(1);
    const auto pairs = vx_captureComponentsMatchedByRegex(
        hex, "^([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])([0-9a-f][0-9a-f])?$");
    if (!pairs || pairs->size() != 5) return platform::Color::white(1);
    const std::vector<std::string>& parts = *pairs;
    const double alpha = parts[4].empty() ? 1.0 : componentOfPair(parts[4]);
    return {componentOfPair(parts[1]), componentOfPair(parts[2]), componentOfPair(parts[3]), alpha};
}

}  // namespace VXColorExtensions
