#include "VXKit/foundation/VXStringExtensions.h"

#include "VXKit/foundation/VXCodePointClasses.h"
#include "VXKit/foundation/VXPercentEncoding.h"
#include "VXKit/foundation/VXUnicode.h"

#include "platform/foundation/LinkDetector.h"

#include <unicode/ubrk.h>
#include <unicode/udat.h>
#include <unicode/utext.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>

namespace {

template <class Trimmed>
std::string trimmed(std::string_view text, Trimmed isTrimmed) {
    const std::u32string codePoints = VXCodePoints(text);
    size_t first = 0;
    size_t last = codePoints.size();
    while (first < last && isTrimmed(codePoints[first])) ++first;
    while (last > first && isTrimmed(codePoints[last - 1])) --last;
    return VXUTF8(std::u32string_view(codePoints).substr(first, last - first));
}

// The pieces of the text between white space and line ends.
std::vector<std::u32string> words(std::string_view text) {
    std::vector<std::u32string> pieces(1);
    for (const char32_t c : VXCodePoints(text)) {
        if (!VXIsWhiteSpaceOrNewline(c)) pieces.back() += c;
        else if (!pieces.back().empty()) pieces.emplace_back();
    }
    if (pieces.back().empty()) pieces.pop_back();
    return pieces;
}

// The three time-stamp forms, tried in order; each formatter is shared and used under the lock.
class TimeStampFormats {
public:
    static TimeStampFormats& shared() {
        static TimeStampFormats formats;
        return formats;
    }

    std::optional<platform::Date> parse(const std::u16string& text) {
        std::lock_guard lock(mutex_);
        for (const auto& format : formats_) {
            if (!format) continue;
            UErrorCode status = U_ZERO_ERROR;
            int32_t position = 0;
            const UDate milliseconds = udat_parse(format.get(), reinterpret_cast<const UChar*>(text.data()),
                                                  static_cast<int32_t>(text.size()), &position, &status);
            if (U_SUCCESS(status) && position == static_cast<int32_t>(text.size()))
                return platform::Date{milliseconds / 1000.0 - kReferenceDateSince1970};
        }
        return std::nullopt;
    }

private:
    static constexpr double kReferenceDateSince1970 = 978307200;

    struct Closer {
        void operator()(UDateFormat* format) const { udat_close(format); }
    };

    TimeStampFormats() {
        constexpr std::array<std::u16string_view, 3> kPatterns{u"yyyy'-'MM'-'dd'T'HH':'mm':'ssZZZ",
                                                               u"yyyy'-'MM'-'dd'T'HH':'mm':'ss.SSSZZZ",
                                                               u"yyyy'-'MM'-'dd'T'HH':'mm':'ss"};
        const std::u16string zone = u"GMT";
        for (size_t i = 0; i < kPatterns.size(); ++i) {
            UErrorCode status = U_ZERO_ERROR;
            UDateFormat* format =
                udat_open(UDAT_PATTERN, UDAT_PATTERN, "en_US_POSIX", reinterpret_cast<const UChar*>(zone.data()),
                          static_cast<int32_t>(zone.size()), reinterpret_cast<const UChar*>(kPatterns[i].data()),
                          static_cast<int32_t>(kPatterns[i].size()), &status);
            if (U_FAILURE(status)) continue;
            udat_setLenient(format, false);
            formats_[i].reset(format);
        }
    }

    std::mutex mutex_;
    std::array<std::unique_ptr<UDateFormat, Closer>, 3> formats_;
};

}  // namespace

std::optional<std::string> urlDecode(std::string_view text) {
    std::string plusAsSpace(text);
    std::replace(plusAsSpace.begin(), plusAsSpace.end(), '+', ' ');
    return VXPercentDecode(plusAsSpace);
}

VXQueryDictionary parseQuery(std::string_view query) {
    VXQueryDictionary pairs;
    for (size_t start = 0; start <= query.size();) {
        const size_t end = std::min(query.find('&', start), query.size());
        const std::string_view piece = query.substr(start, end - start);
        start = end + 1;
        if (piece.empty()) continue;
        const size_t equals = piece.find('=');
        const std::optional<std::string> key = urlDecode(piece.substr(0, equals));
        if (!key) continue;
        const std::optional<std::string> value =
            equals == std::string_view::npos ? std::string() : urlDecode(piece.substr(equals + 1));
        if (value) pairs.insert_or_assign(*key, *value);
        else pairs.erase(*key);
    }
    return pairs;
}

std::optional<std::string> removePrefix(std::string_view text, std::string_view prefix) {
    if (!text.starts_with(prefix)) return std::nullopt;
    return std::string(text.substr(prefix.size()));
}

std::string stringByRemovingCharactersInSet(std::string_view text, std::u32string_view set) {
    std::u32string codePoints = VXCodePoints(text);
    std::erase_if(codePoints, [set](char32_t c) { return set.find(c) != std::u32string_view::npos; });
    return VXUTF8(codePoints);
}

std::string trimSpaces(std::string_view text) { return trimmed(text, VXIsWhiteSpace); }

std::string trimSpacesAndNewlines(std::string_view text) { return trimmed(text, VXIsWhiteSpaceOrNewline); }

size_t characterCount(std::string_view text) {
    if (!VXHasCodePointFrom0300(text)) return VXUTF16Length(text);
    const std::string valid = VXUTF8(VXCodePoints(text));
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, valid.data(), static_cast<int64_t>(valid.size()), &status);
    UBreakIterator* breaks = ubrk_open(UBRK_CHARACTER, "", nullptr, 0, &status);
    size_t count = 0;
    if (U_SUCCESS(status)) {
        ubrk_setUText(breaks, utext, &status);
        ubrk_first(breaks);
        while (U_SUCCESS(status) && ubrk_next(breaks) != UBRK_DONE) ++count;
    }
    ubrk_close(breaks);
    utext_close(utext);
    return U_SUCCESS(status) ? count : VXUTF16Length(text);
}

bool stringIsChinese(std::string_view text) {
    if (!VXHasCodePointAbove303F(text)) return false;
    const auto tenth = static_cast<size_t>(static_cast<double>(VXUTF16Length(text)) * 0.1);
    return VXCJKCharacterCount(text) > tenth;
}

size_t wordCount(std::string_view text, bool chinese) {
    size_t count = 0;
    for (const std::u32string& piece : words(text)) count += chinese ? VXUTF16Length(piece) : 1;
    return count;
}

size_t wordCount(std::string_view text) { return wordCount(text, stringIsChinese(text)); }

uint64_t hexIntegerValue(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (text.substr(at, 2) == "0x" || text.substr(at, 2) == "0X") at += 2;
    uint64_t value = 0;
    for (; at < text.size() && std::isxdigit(static_cast<unsigned char>(text[at])); ++at) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text[at])));
        value = std::min<uint64_t>(value * 16 + static_cast<uint64_t>(c <= '9' ? c - '0' : c - 'a' + 10),
                                   std::numeric_limits<uint32_t>::max() + uint64_t{1});
    }
    return std::min<uint64_t>(value, std::numeric_limits<uint32_t>::max());
}

double hexColorValue(std::string_view text) { return static_cast<double>(hexIntegerValue(text)) / 255.0; }

std::optional<platform::URL> URLValue(std::string_view text) {
    const std::string whole = trimSpacesAndNewlines(text);
    if (whole.empty()) return std::nullopt;
    std::optional<platform::LinkMatch> match = platform::LinkDetector::linkAtStart(whole);
    if (!match || match->location != 0 || match->length != whole.size()) return std::nullopt;
    return std::move(match->url);
}

std::optional<platform::Date> RFC3339DateValue(std::string_view text) {
    std::string stamp(text);
    std::transform(stamp.begin(), stamp.end(), stamp.begin(), [](unsigned char c) { return std::toupper(c); });
    for (size_t at = stamp.find('Z'); at != std::string::npos; at = stamp.find('Z', at + 5))
        stamp.replace(at, 1, "-0000");
    return TimeStampFormats::shared().parse(VXUTF16(stamp));
}
