#include "platform/foundation/PropertyListGuard.h"

#include <algorithm>
#include <cctype>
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
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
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
        object.type = type;
        object.payloadStart = position;
        object.payloadSize = payload;
        object.ownCost = 16 + (object.refCount ? 0 : payload);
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
            if (rest.starts_with("<date>")) {
                const size_t end = text.find('<', next);
                if (end == std::string_view::npos || !text.substr(end).starts_with("</date>") ||
                    !isXmlDate(text.substr(next, end - next)))
                    return "a date that is no day of the years 1 to 9999";
            }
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
