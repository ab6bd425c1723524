#include "platform/foundation/PropertyListGuard.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace platform {

namespace {

uint64_t readBigEndian(const uint8_t* p, size_t width) {
    uint64_t value = 0;
    for (size_t i = 0; i < width; ++i) value = (value << 8) | p[i];
    return value;
}

bool isValidWidth(uint64_t width) { return width >= 1 && width <= 8; }

bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Digits from `from` up to `to`, as a number; nullopt when any is not a digit.
std::optional<int> digitsAt(std::string_view text, size_t from, size_t to) {
    int value = 0;
    for (size_t i = from; i < to; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// The text of an XML date, "YYYY-MM-DDTHH:MM:SSZ", of a day that exists in the years 1 to 9999
// (years of fewer digits, as some writers make them, are read too). The parser reads anything
// else as some other day, which a save would then write over the user's own.
bool isXmlDate(std::string_view text) {
    text = trimmed(text);
    const size_t dash = text.find('-');
    if (dash == 0 || dash > 4 || text.size() != dash + 16) return false;
    std::string_view rest = text.substr(dash);
    if (rest[0] != '-' || rest[3] != '-' || rest[6] != 'T' || rest[9] != ':' || rest[12] != ':' || rest[15] != 'Z')
        return false;
    const auto year = digitsAt(text, 0, dash), month = digitsAt(rest, 1, 3), day = digitsAt(rest, 4, 6),
               hour = digitsAt(rest, 7, 9), minute = digitsAt(rest, 10, 12), second = digitsAt(rest, 13, 15);
    if (!year || !month || !day || !hour || !minute || !second) return false;
    if (*year < 1 || *month < 1 || *month > 12 || *hour > 23 || *minute > 59 || *second > 59) return false;
    constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (*year % 4 == 0 && *year % 100 != 0) || *year % 400 == 0;
    const int days = kDays[*month - 1] + (*month == 2 && leap ? 1 : 0);
    return *day >= 1 && *day <= days;
}

// Digits of the base as one number up to the limit; nullopt when a character is no digit, there
// is none, or the number passes the limit.
std::optional<uint64_t> numberUpTo(std::string_view digits, unsigned base, uint64_t limit) {
    if (digits.empty()) return std::nullopt;
    uint64_t value = 0;
    for (const char c : digits) {
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                          : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                              ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                              : -1;
        if (digit < 0) return std::nullopt;
        const auto d = static_cast<unsigned>(digit);
        if (value > (limit - d) / base) return std::nullopt;
        value = value * base + d;
    }
    return value;
}

// The text of an XML integer: decimal digits with a sign, spaces around, from -2^63 to 2^64 - 1,
// or "0x" and hexadecimal digits. The parser reads anything else as some other number (a prefix,
// the nearest bound, 0), which a save would then write over the other writer's value.
bool isXmlInteger(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return numberUpTo(text.substr(2), 16, UINT64_MAX).has_value();
    text = trimmed(text);
    const bool negative = !text.empty() && text.front() == '-';
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return numberUpTo(text, 10, negative ? uint64_t{1} << 63 : UINT64_MAX).has_value();
}

// The text of an XML real: a decimal number (digits, a point, an exponent) with a sign and spaces
// around, or infinity or nan as writers spell them. A number that reads as infinity or as zero
// when it is none is out of range; the parser would read it so, and other readers refuse hex and
// other forms it takes.
bool isXmlReal(std::string_view text) {
    text = trimmed(text);
    std::string_view number = text;
    if (!number.empty() && (number.front() == '-' || number.front() == '+')) number.remove_prefix(1);
    std::string lower(number);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "inf" || lower == "infinity" || lower == "nan") return true;
    size_t i = 0, digits = 0;
    const auto skipDigits = [&] {
        size_t n = 0;
        while (i < number.size() && std::isdigit(static_cast<unsigned char>(number[i]))) ++i, ++n;
        return n;
    };
    digits += skipDigits();
    if (i < number.size() && number[i] == '.') {
        ++i;
        digits += skipDigits();
    }
    if (digits == 0) return false;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        if (skipDigits() == 0) return false;
    }
    if (i != number.size()) return false;
    double value = 0;
    const std::string_view signedNumber = text.front() == '+' ? text.substr(1) : text;
    const auto [end, error] = std::from_chars(signedNumber.data(), signedNumber.data() + signedNumber.size(), value);
    return error == std::errc() && end == signedNumber.data() + signedNumber.size();
}

// The binary format: "bplist00", objects, an offset table, and a 32-byte trailer.
class BinaryChecker {
public:
    BinaryChecker(std::span<const uint8_t> bytes, const PropertyListGuard::Limits& limits)
        : bytes_(bytes), limits_(limits) {}

    std::optional<std::string> check() {
        if (auto fault = readTrailer()) return fault;
        return walk();
    }

private:
    struct Object {
        unsigned type = 0;  // the marker's high nibble
        uint64_t payloadStart = 0, payloadSize = 0;
        uint64_t refsStart = 0;  // where its list of references begins
        uint64_t refCount = 0;
        uint64_t keyCount = 0;  // a dictionary's references start with its keys
        uint64_t ownCost = 0;
    };
    struct Frame {
        uint64_t index;
        Object object;
        uint64_t nextRef = 0;
        uint64_t cost = 0;
        uint64_t height = 1;
    };
    enum : uint8_t { Unvisited, OnPath, Done };

    static constexpr size_t kHeaderSize = 8;
    static constexpr size_t kTrailerSize = 32;

    std::optional<std::string> readTrailer() {
        if (bytes_.size() < kHeaderSize + kTrailerSize + 1) return "binary property list too short";
        const uint8_t* trailer = bytes_.data() + bytes_.size() - kTrailerSize;
        offsetSize_ = trailer[6];
        refSize_ = trailer[7];
        count_ = readBigEndian(trailer + 8, 8);
        top_ = readBigEndian(trailer + 16, 8);
        tableOffset_ = readBigEndian(trailer + 24, 8);
        if (!isValidWidth(offsetSize_) || !isValidWidth(refSize_)) return "bad offset or reference size";
        if (count_ == 0 || count_ > limits_.maxObjects) return "bad object count";
        if (top_ >= count_) return "top object out of range";
        uint64_t tableEnd = bytes_.size() - kTrailerSize;
        if (tableOffset_ <= kHeaderSize || tableOffset_ > tableEnd) return "offset table out of range";
        if (count_ > (tableEnd - tableOffset_) / offsetSize_) return "offset table truncated";
        return std::nullopt;
    }

    // Objects lie between the header and the offset table.
    std::optional<std::string> readObject(uint64_t index, Object& object) const {
        uint64_t offset = readBigEndian(bytes_.data() + tableOffset_ + index * offsetSize_, offsetSize_);
        const uint64_t end = tableOffset_;
        if (offset < kHeaderSize || offset >= end) return "object offset out of range";
        const uint8_t marker = bytes_[offset];
        const unsigned type = marker >> 4, info = marker & 0xF;
        uint64_t position = offset + 1;

        auto length = [&](uint64_t& n) -> bool {
            if (info != 0xF) {
                n = info;
                return true;
            }
            if (position >= end || (bytes_[position] >> 4) != 1) return false;
            uint64_t width = uint64_t{1} << (bytes_[position] & 0xF);
            if (width > 8 || position + 1 + width > end) return false;
            n = readBigEndian(bytes_.data() + position + 1, width);
            position += 1 + width;
            return true;
        };

        uint64_t payload = 0, n = 0;
        switch (type) {
            case 0x0:
                if (info != 0x0 && info != 0x8 && info != 0x9 && info != 0xF) return "unknown object";
                break;
            case 0x1:
                if (info > 4) return "bad integer size";
                payload = uint64_t{1} << info;
                break;
            case 0x2:
                if (info != 2 && info != 3) return "bad real size";
                payload = uint64_t{1} << info;
                break;
            case 0x3: {
                if (info != 3) return "bad date size";
                payload = 8;
                if (position + payload > end) return "object out of range";
                uint64_t raw = readBigEndian(bytes_.data() + position, 8);
                double seconds;
                std::memcpy(&seconds, &raw, sizeof seconds);
                // Written back as XML, a date needs a four-digit year.
                if (!(seconds >= PropertyListGuard::kFirstDate && seconds < PropertyListGuard::kEndOfDates))
                    return "date out of range";
                break;
            }
            case 0x4:
            case 0x5:
            case 0x6:
                if (!length(n)) return "bad length";
                if (type == 0x6 && n > (end - position) / 2) return "object out of range";
                payload = type == 0x6 ? n * 2 : n;
                break;
            case 0x8: payload = info + 1; break;
            case 0xA:
            case 0xC:
            case 0xD: {
                if (!length(n)) return "bad length";
                uint64_t refs = type == 0xD ? n * 2 : n;
                if ((type == 0xD && n > UINT64_MAX / 2) || refs > (end - position) / refSize_)
                    return "container out of range";
                object.refsStart = position;
                object.refCount = refs;
                object.keyCount = type == 0xD ? n : 0;
                payload = refs * refSize_;
                break;
            }
            default: return "unknown object type";
        }
        if (payload > end - position) return "object out of range";
        if (auto fault = checkContents(type, info, position, payload)) return fault;
        object.type = type;
        object.payloadStart = position;
        object.payloadSize = payload;
        object.ownCost = 16 + (object.refCount ? 0 : payload);
        return std::nullopt;
    }

    // What the parser would read as something else: the high half of a 16-byte integer (it takes
    // the low 64 bits), and a NUL in a string (it ends the string there).
    std::optional<std::string> checkContents(unsigned type, unsigned info, uint64_t position, uint64_t size) const {
        const uint8_t* p = bytes_.data() + position;
        if (type == 0x1 && info == 4 && std::any_of(p, p + 8, [](uint8_t b) { return b != 0; }))
            return "an integer out of the range of 64 bits";
        if (type == 0x5 && std::find(p, p + size, 0) != p + size) return "a string holds a NUL";
        if (type == 0x6)
            for (uint64_t i = 0; i + 1 < size; i += 2)
                if (p[i] == 0 && p[i + 1] == 0) return "a string holds a NUL";
        return std::nullopt;
    }

    // The parser asserts that a key holds no NUL, and expects a string.
    std::optional<std::string> checkKey(uint64_t index) const {
        Object key;
        if (auto fault = readObject(index, key)) return fault;
        if (key.type != 0x5 && key.type != 0x6) return "dictionary key is not a string";
        const size_t unit = key.type == 0x6 ? 2 : 1;
        const uint8_t* p = bytes_.data() + key.payloadStart;
        for (uint64_t i = 0; i < key.payloadSize; i += unit)
            if (p[i] == 0 && (unit == 1 || p[i + 1] == 0)) return "dictionary key holds a NUL";
        return std::nullopt;
    }

    uint64_t reference(const Object& object, uint64_t i) const {
        return readBigEndian(bytes_.data() + object.refsStart + i * refSize_, refSize_);
    }

    // Depth-first from the top object, with an explicit stack; every object's expanded cost
    // and height are kept so that shared objects are measured once but counted at every use.
    std::optional<std::string> walk() {
        std::vector<uint8_t> state(count_, Unvisited);
        std::vector<uint64_t> cost(count_, 0);
        std::vector<uint16_t> height(count_, 0);
        const uint64_t costLimit = limits_.maxExpandedBytes;
        std::vector<Frame> stack;

        auto enter = [&](uint64_t index) -> std::optional<std::string> {
            if (stack.size() + 1 > limits_.maxDepth) return "nested too deeply";
            Frame frame{index, {}};
            if (auto fault = readObject(index, frame.object)) return fault;
            frame.cost = frame.object.ownCost;
            state[index] = OnPath;
            stack.push_back(frame);
            return std::nullopt;
        };

        if (auto fault = enter(top_)) return fault;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.nextRef < frame.object.refCount) {
                const bool isKey = frame.nextRef < frame.object.keyCount;
                uint64_t child = reference(frame.object, frame.nextRef++);
                if (child >= count_) return "reference out of range";
                if (isKey) {
                    if (auto fault = checkKey(child)) return fault;
                }
                if (state[child] == OnPath) return "reference cycle";
                if (state[child] == Unvisited) {
                    if (auto fault = enter(child)) return fault;
                    continue;
                }
                if (stack.size() + height[child] > limits_.maxDepth) return "nested too deeply";
                frame.cost += cost[child];
                frame.height = std::max<uint64_t>(frame.height, height[child] + 1u);
                if (frame.cost > costLimit) return "expands beyond the size limit";
                continue;
            }
            const Frame done = frame;
            stack.pop_back();
            state[done.index] = Done;
            cost[done.index] = done.cost;
            height[done.index] = static_cast<uint16_t>(done.height);
            if (!stack.empty()) {
                Frame& parent = stack.back();
                parent.cost += done.cost;
                parent.height = std::max(parent.height, done.height + 1);
                if (parent.cost > costLimit) return "expands beyond the size limit";
            }
        }
        return std::nullopt;
    }

    std::span<const uint8_t> bytes_;
    const PropertyListGuard::Limits& limits_;
    uint64_t offsetSize_ = 0, refSize_ = 0, count_ = 0, top_ = 0, tableOffset_ = 0;
};

bool isNameStart(uint8_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || c >= 0x80;
}

// A date, integer or real element, whose text the parser reads loosely: exactly "<name>", text
// (CDATA sections too) without other markup, "</name>", and text of the type's own form.
// `contentStart` follows the tag.
std::optional<std::string> checkScalar(std::string_view text, size_t tagStart, size_t contentStart) {
    static const struct {
        std::string_view name;
        bool (*valid)(std::string_view);
        const char* fault;
    } kScalars[] = {
        {"date", isXmlDate, "a date that is no day of the years 1 to 9999"},
        {"integer", isXmlInteger, "an integer that is no number of 64 bits"},
        {"real", isXmlReal, "a real that is no number, or reads as infinity or zero when it is none"},
    };
    size_t nameEnd = tagStart + 1;
    while (nameEnd < text.size() && !isXmlSpace(text[nameEnd]) && text[nameEnd] != '/' && text[nameEnd] != '>')
        ++nameEnd;
    const std::string_view name = text.substr(tagStart + 1, nameEnd - tagStart - 1);
    for (const auto& scalar : kScalars) {
        if (name != scalar.name) continue;
        if (contentStart != nameEnd + 1) return scalar.fault;
        // The text as every reader sees it: character data and CDATA sections, up to the end tag.
        const std::string closing = "</" + std::string(name) + ">";
        std::string content;
        for (size_t at = contentStart;;) {
            const size_t markup = text.find('<', at);
            if (markup == std::string_view::npos) return scalar.fault;
            content.append(text.substr(at, markup - at));
            const std::string_view rest = text.substr(markup);
            if (rest.starts_with(closing)) break;
            const size_t cdataEnd = rest.starts_with("<![CDATA[") ? rest.find("]]>") : std::string_view::npos;
            if (cdataEnd == std::string_view::npos) return scalar.fault;
            content.append(rest.substr(9, cdataEnd - 9));
            at = markup + cdataEnd + 3;
        }
        if (!scalar.valid(content)) return scalar.fault;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PropertyListGuard::checkBinary(std::span<const uint8_t> bytes, const Limits& limits) {
    if (limits.maxDepth > UINT16_MAX) return "depth limit too large";
    return BinaryChecker(bytes, limits).check();
}

std::optional<std::string> PropertyListGuard::checkXml(std::span<const uint8_t> bytes, const Limits& limits,
                                                       std::string* parserText) {
    std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    // The end of a construct that runs to a terminator, with no '<' inside it; npos if none.
    auto skipTo = [&](size_t from, std::string_view terminator) -> size_t {
        size_t end = text.find(terminator, from);
        if (end == std::string_view::npos) return end;
        if (text.substr(from, end - from).find('<') != std::string_view::npos) return std::string_view::npos;
        return end + terminator.size();
    };
    // The end of a tag: the first '>', which must not fall inside a quoted value.
    auto tagEnd = [&](size_t from) -> size_t {
        char quote = 0;
        for (size_t i = from; i < text.size(); ++i) {
            char c = text[i];
            if (c == '<') return std::string_view::npos;
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '[') {
                return std::string_view::npos;
            } else if (c == '>') {
                return i + 1;
            }
        }
        return std::string_view::npos;
    };
    std::string plain;
    size_t copiedTo = 0;  // the bytes before it are in `plain`
    // A CDATA section's text, which is any text up to its end, becomes escaped character data.
    auto unwrapCdata = [&](size_t from) -> size_t {
        constexpr std::string_view kEnd = "]]>";
        size_t end = text.find(kEnd, from);
        if (end == std::string_view::npos) return end;
        if (parserText) {
            plain.append(text.substr(copiedTo, from - 9 - copiedTo));
            for (char c : text.substr(from, end - from)) {
                if (c == '<') plain += "&lt;";
                else if (c == '>') plain += "&gt;";
                else if (c == '&') plain += "&amp;";
                else plain += c;
            }
            copiedTo = end + kEnd.size();
        }
        return end + kEnd.size();
    };

    size_t depth = 0;
    size_t i = 0;
    while ((i = text.find('<', i)) != std::string_view::npos) {
        std::string_view rest = text.substr(i);
        size_t next;
        if (rest.starts_with("<!--")) {
            next = skipTo(i + 4, "-->");
        } else if (rest.starts_with("<![CDATA[")) {
            next = unwrapCdata(i + 9);
        } else if (rest.starts_with("<?")) {
            next = skipTo(i + 2, "?>");
        } else if (rest.starts_with("<!")) {
            next = tagEnd(i + 2);
        } else if (rest.starts_with("</")) {
            next = tagEnd(i + 2);
            if (depth == 0) return "unbalanced end tag";
            --depth;
        } else if (rest.size() > 1 && isNameStart(static_cast<uint8_t>(rest[1]))) {
            next = tagEnd(i + 1);
            if (next != std::string_view::npos && text[next - 2] != '/' && ++depth > limits.maxDepth + 1)
                return "nested too deeply";
            if (next != std::string_view::npos)
                if (auto fault = checkScalar(text, i, next)) return fault;
        } else {
            return "stray '<'";
        }
        if (next == std::string_view::npos) return "malformed markup";
        i = next;
    }
    if (parserText) {
        plain.append(text.substr(copiedTo));
        *parserText = std::move(plain);
    }
    return std::nullopt;
}

}  // namespace platform
