#include "VXKit/foundation/VXSystemInfo.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/ProcessInfo.h"
#include "platform/foundation/Workspace.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace {

constexpr const char* kUnknownModel = "Unknown Mac";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isValidUTF8(std::string_view text) {
    struct Form {
        unsigned char mask, lead;
        size_t length;
        char32_t minimum;
    };
    static constexpr Form kMultiByteForms[] = {{0xE0, 0xC0, 2, 0x80}, {0xF0, 0xE0, 3, 0x800}, {0xF8, 0xF0, 4, 0x10000}};
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        const Form* form = std::find_if(std::begin(kMultiByteForms), std::end(kMultiByteForms),
                                        [lead](const Form& f) { return (lead & f.mask) == f.lead; });
        if (form == std::end(kMultiByteForms) || text.size() - i < form->length) return false;
        char32_t code = lead & static_cast<unsigned char>(~form->mask);
        for (size_t k = 1; k < form->length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        if (code < form->minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += form->length;
    }
    return true;
}

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The leading integer of a text, as a scanner reads it, saturating at the ends of int64_t.
std::optional<int64_t> scanInteger(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isSpace(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size() || !isDigit(text[i])) return std::nullopt;

    const uint64_t limit = negative ? uint64_t{1} << 63 : uint64_t(std::numeric_limits<int64_t>::max());
    uint64_t magnitude = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) {
        const auto digit = static_cast<uint64_t>(text[i] - '0');
        magnitude = magnitude > (limit - digit) / 10 ? limit : magnitude * 10 + digit;
    }
    if (!negative) return static_cast<int64_t>(magnitude);
    return magnitude == limit ? std::numeric_limits<int64_t>::min() : -static_cast<int64_t>(magnitude);
}

std::optional<std::string> infoString(std::string_view key) {
    platform::Value value = platform::Bundle::mainBundle().objectForInfoDictionaryKey(key);
    if (const std::string* text = value.asString()) return *text;
    return std::nullopt;
}

bool appKitAtMost(double threshold) {
    return std::floor(platform::ProcessInfo::shared().appKitVersionNumber()) <= threshold;
}

}  // namespace

std::optional<std::string> VXCurrentApplicationBundleIdentifier() {
    return VXBundleIdentifierForPid(platform::ProcessInfo::shared().processIdentifier());
}

std::optional<std::string> VXBundleIdentifierForPid(platform::ProcessID pid) {
    auto application = platform::Workspace::shared().runningApplication(pid);
    if (!application) return std::nullopt;
    return application->bundleIdentifier;
}

platform::ProcessID VXMenuBarOwnerPid() { return platform::Workspace::shared().menuBarOwningApplicationPid(); }

platform::ProcessID VXFrontmostPid() { return platform::Workspace::shared().frontmostApplicationPid(); }

bool VXIsFrontmostApplication() {
    auto frontmost = VXBundleIdentifierForPid(VXFrontmostPid());
    return frontmost && frontmost == VXCurrentApplicationBundleIdentifier();
}

std::string VXMachineModel() {
    auto bytes = platform::ProcessInfo::shared().systemControlValue("hw.model");
    if (!bytes || bytes->empty()) return kUnknownModel;
    const auto end = std::find(bytes->begin(), bytes->end(), uint8_t{0});
    std::string model(bytes->begin(), end);
    return isValidUTF8(model) ? model : kUnknownModel;
}

std::string VXSystemVersionString() {
    const platform::ProcessInfo& info = platform::ProcessInfo::shared();
    platform::OperatingSystemVersion version;
    if (auto answered = info.operatingSystemVersion()) {
        version = *answered;
    } else {
        version = {info.gestalt("sys1").value_or(0), info.gestalt("sys2").value_or(0),
                   info.gestalt("sys3").value_or(0)};
    }
    return std::to_string(version.major) + "." + std::to_string(version.minor) + "." + std::to_string(version.patch);
}

std::optional<int64_t> VXBundleBuildNumber() {
    auto text = infoString("CFBundleVersion");
    return text ? scanInteger(*text) : std::nullopt;
}

std::string VXBundleVersionString() { return infoString("CFBundleShortVersionString").value_or(""); }

std::string VXBundleVersionAndBuildString() {
    auto build = VXBundleBuildNumber();
    return VXBundleVersionString() + " (" + (build ? std::to_string(*build) : std::string()) + ")";
}

bool VXIsApplicationInstalled(std::string_view bundleIdentifier) {
    return platform::Workspace::shared().pathForApplication(bundleIdentifier).has_value();
}

bool VXSystemIsAtMost10_6() { return appKitAtMost(1038); }
bool VXSystemIsAtMost10_7() { return appKitAtMost(1138); }
bool VXSystemIsAtMost10_8() { return appKitAtMost(1187); }
bool VXSystemIsAtMost10_9() { return appKitAtMost(1265); }
bool VXSystemIsAtMost10_10() { return appKitAtMost(1343); }
