#include "platform/foundation/PropertyList.h"

#include "platform/foundation/AtomicFile.h"

#include <plist/plist.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>

namespace platform {

namespace {

struct PlistFree {
    void operator()(plist_t node) const { plist_free(node); }
};
using PlistNode = std::unique_ptr<void, PlistFree>;

constexpr char kBinaryMagic[] = "bplist00";

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. Property-list text is
// UTF-8, and the library writes other bytes into binary files that it cannot read back.
bool isUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<uint8_t>(s[i]);
        size_t length;
        uint32_t point;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            length = 2, point = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3, point = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4, point = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i < length) return false;
        for (size_t k = 1; k < length; ++k) {
            const auto continuation = static_cast<uint8_t>(s[i + k]);
            if ((continuation & 0xC0) != 0x80) return false;
            point = (point << 6) | (continuation & 0x3F);
        }
        if ((length == 3 && (point < 0x800 || (point >= 0xD800 && point <= 0xDFFF))) ||
            (length == 4 && (point < 0x10000 || point > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}
constexpr std::string_view kUidKey = "CF$UID";

// Characters XML 1.0 cannot carry, even as references: the controls but tab, line feed and
// return, and U+FFFE and U+FFFF. The text is valid UTF-8.
std::optional<uint32_t> firstNonXmlCharacter(std::string_view s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<uint8_t>(s[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return c;
        if (c == 0xEF && i + 2 < s.size() && static_cast<uint8_t>(s[i + 1]) == 0xBF) {
            const auto last = static_cast<uint8_t>(s[i + 2]);
            if (last == 0xBE || last == 0xBF) return last == 0xBE ? 0xFFFEu : 0xFFFFu;
        }
    }
    return std::nullopt;
}

std::string characterName(uint32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", c);
    return name;
}

// The library stores an integer as 64 bits plus a width; only a 16-byte width marks a value above
// INT64_MAX as unsigned, and the one public way to make such a node is to parse one.
plist_t newUnsignedAboveInt64(uint64_t value) {
    std::string xml = "<plist><integer>" + std::to_string(value) + "</integer></plist>";
    plist_t node = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &node);
    return node;
}

bool isUnsignedAboveInt64(plist_t node, uint64_t value) {
    if (value <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return false;
    // Nodes compare equal only when their widths agree.
    PlistNode signedForm(plist_new_uint(value));
    return !plist_compare_node_value(node, signedForm.get());
}

// The library keeps a date as a double of seconds from the reference date, but its getter and
// constructor take 32-bit seconds (1933-2069) only. The binary format holds the double itself:
// "bplist00", the one object (the marker 0x33 and eight big-endian bytes), an offset table of
// one byte and the trailer. So a date is read from and made into that form.
constexpr uint8_t kDateMarker = 0x33;
constexpr size_t kDateAt = 8;

std::optional<Date> readDate(plist_t node) {
    PlistNode alone(plist_copy(node));
    char* bytes = nullptr;
    uint32_t length = 0;
    plist_to_bin(alone.get(), &bytes, &length);
    std::unique_ptr<char, decltype(&plist_to_bin_free)> owner(bytes, &plist_to_bin_free);
    if (!bytes || length < kDateAt + 9 || static_cast<uint8_t>(bytes[kDateAt]) != kDateMarker) return std::nullopt;
    uint64_t raw = 0;
    for (size_t i = 1; i <= 8; ++i) raw = (raw << 8) | static_cast<uint8_t>(bytes[kDateAt + i]);
    double seconds;
    std::memcpy(&seconds, &raw, sizeof seconds);
    if (!(seconds >= PropertyListGuard::kFirstDate && seconds < PropertyListGuard::kEndOfDates)) return std::nullopt;
    return Date{seconds};
}

plist_t newDate(double seconds) {
    uint64_t raw;
    std::memcpy(&raw, &seconds, sizeof raw);
    std::string binary(kBinaryMagic, 8);
    binary += static_cast<char>(kDateMarker);
    for (int shift = 56; shift >= 0; shift -= 8) binary += static_cast<char>((raw >> shift) & 0xFF);
    binary += static_cast<char>(kDateAt);  // the offset table
    auto bigEndian64 = [&](uint64_t n) {
        for (int shift = 56; shift >= 0; shift -= 8) binary += static_cast<char>((n >> shift) & 0xFF);
    };
    binary += std::string(6, '\0') + '\x01' + '\x01';  // offsets and references one byte wide
    bigEndian64(1);                                    // one object
    bigEndian64(0);                                    // the top object
    bigEndian64(kDateAt + 9);                          // where the offset table lies
    plist_t node = nullptr;
    plist_from_bin(binary.data(), static_cast<uint32_t>(binary.size()), &node);
    return node;
}

class Reader {
public:
    explicit Reader(size_t maxDepth) : maxDepth_(maxDepth) {}

    Result<Value> read(plist_t node, size_t depth = 1) {
        if (depth > maxDepth_) return Result<Value>::failure("property list nested too deeply");
        switch (plist_get_node_type(node)) {
            case PLIST_BOOLEAN: {
                uint8_t b = 0;
                plist_get_bool_val(node, &b);
                return Value(b != 0);
            }
            case PLIST_UINT: {
                uint64_t u = 0;
                plist_get_uint_val(node, &u);
                if (isUnsignedAboveInt64(node, u)) return Value(static_cast<unsigned long long>(u));
                return Value(static_cast<long long>(u));
            }
            case PLIST_REAL: {
                double d = 0;
                plist_get_real_val(node, &d);
                return Value(d);
            }
            case PLIST_STRING:
            case PLIST_KEY: {
                uint64_t length = 0;
                const char* s = plist_get_string_ptr(node, &length);
                std::string text(s ? s : "", s ? length : 0);
                if (!isUtf8(text)) return Result<Value>::failure("property list holds a string that is not UTF-8");
                // No format could write it back, and a save would then lose it.
                if (text.find('\0') != std::string::npos)
                    return Result<Value>::failure("property list holds a string with a NUL byte");
                return Value(std::move(text));
            }
            case PLIST_DATA: {
                uint64_t length = 0;
                const char* bytes = plist_get_data_ptr(node, &length);
                const auto* begin = reinterpret_cast<const uint8_t*>(bytes);
                return Value(bytes ? Data(begin, begin + length) : Data());
            }
            case PLIST_DATE: {
                auto date = readDate(node);
                if (!date) return Result<Value>::failure("property list holds a date out of range");
                return Value(*date);
            }
            case PLIST_UID: {
                uint64_t uid = 0;
                plist_get_uid_val(node, &uid);
                return Value::dictionary({{std::string(kUidKey), Value(static_cast<long long>(uid))}});
            }
            case PLIST_ARRAY: {
                Array items;
                const uint32_t count = plist_array_get_size(node);
                items.reserve(count);
                for (uint32_t i = 0; i < count; ++i) {
                    auto item = read(plist_array_get_item(node, i), depth + 1);
                    if (!item) return item;
                    items.push_back(std::move(item).value());
                }
                return Value(std::move(items));
            }
            case PLIST_DICT: {
                Dictionary entries;
                plist_dict_iter iterator = nullptr;
                plist_dict_new_iter(node, &iterator);
                std::unique_ptr<void, decltype(&std::free)> iteratorOwner(iterator, &std::free);
                for (;;) {
                    char* key = nullptr;
                    plist_t item = nullptr;
                    plist_dict_next_item(node, iterator, &key, &item);
                    if (!item) {
                        std::free(key);
                        break;
                    }
                    std::string name = key ? key : "";
                    std::free(key);
                    if (!isUtf8(name)) return Result<Value>::failure("property list holds a key that is not UTF-8");
                    auto value = read(item, depth + 1);
                    if (!value) return value;
                    entries.insert_or_assign(std::move(name), std::move(value).value());
                }
                return Value(std::move(entries));
            }
            default: return Result<Value>::failure("property list holds an unknown kind of value");
        }
    }

private:
    size_t maxDepth_;
};

class Writer {
public:
    Writer(size_t maxDepth, PropertyList::Format format) : maxDepth_(maxDepth), format_(format) {}

    // A new node, or null with error() set.
    PlistNode write(const Value& value, size_t depth = 1) {
        if (depth > maxDepth_) return fail("value nested too deeply for a property list");
        switch (value.type()) {
            case Value::Type::Null: return fail("a null cannot be stored in a property list");
            case Value::Type::Boolean: return PlistNode(plist_new_bool(*value.boolValue()));
            case Value::Type::Integer: {
                if (value.isUnsigned()) {
                    uint64_t u = *value.unsignedValue();
                    if (u > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
                        return PlistNode(newUnsignedAboveInt64(u));
                }
                return PlistNode(plist_new_uint(static_cast<uint64_t>(*value.integerValue())));
            }
            case Value::Type::Real: return PlistNode(plist_new_real(*value.doubleValue()));
            case Value::Type::String: {
                const std::string& s = *value.asString();
                if (auto fault = textFault(s, "string")) return fail(*fault);
                return PlistNode(plist_new_string(s.c_str()));
            }
            case Value::Type::Data: {
                const Data& d = *value.asData();
                return PlistNode(plist_new_data(reinterpret_cast<const char*>(d.data()), d.size()));
            }
            case Value::Type::Date: {
                const double t = value.asDate()->secondsSinceReferenceDate;
                if (!(t >= PropertyListGuard::kFirstDate && t < PropertyListGuard::kEndOfDates))
                    return fail("date out of the storable range");
                PlistNode node(newDate(t));
                return node ? std::move(node) : fail("cannot make a date");
            }
            case Value::Type::Array: {
                PlistNode array(plist_new_array());
                for (const Value& item : *value.asArray()) {
                    PlistNode node = write(item, depth + 1);
                    if (!node) return node;
                    plist_array_append_item(array.get(), node.release());
                }
                return array;
            }
            case Value::Type::Dictionary: {
                PlistNode dict(plist_new_dict());
                for (const auto& [key, item] : *value.asDictionary()) {
                    if (auto fault = textFault(key, "key")) return fail(*fault);
                    PlistNode node = write(item, depth + 1);
                    if (!node) return node;
                    plist_dict_set_item(dict.get(), key.c_str(), node.release());
                }
                return dict;
            }
        }
        return fail("unknown value");
    }

    const std::string& error() const { return error_; }

    // Why a string or key cannot be written in the format; nullopt when it can.
    std::optional<std::string> textFault(std::string_view text, const char* what) const {
        if (text.find('\0') != std::string_view::npos)
            return std::string("a ") + what + " with a NUL byte cannot be stored";
        if (!isUtf8(text)) return std::string("a ") + what + " that is not UTF-8 cannot be stored";
        if (format_ == PropertyList::Format::XML)
            if (const auto c = firstNonXmlCharacter(text))
                return std::string("a ") + what + " with " + characterName(*c) +
                       ", which XML cannot carry, cannot be stored in an XML property list";
        return std::nullopt;
    }

private:
    PlistNode fail(std::string message) {
        if (error_.empty()) error_ = std::move(message);
        return nullptr;
    }

    size_t maxDepth_;
    PropertyList::Format format_;
    std::string error_;
};

// The library writes a year below 1000 with fewer than four digits ("1-01-01T00:00:00Z"), which
// other readers of the format refuse: each date's year is padded to four.
Data withFourDigitYears(const char* xml, size_t length) {
    constexpr std::string_view kOpen = "<date>";
    const std::string_view text(xml, length);
    Data out;
    out.reserve(length);
    size_t copied = 0;
    for (size_t at = text.find(kOpen); at != std::string_view::npos; at = text.find(kOpen, at + 1)) {
        const size_t year = at + kOpen.size();
        const size_t dash = text.find('-', year);
        if (dash == std::string_view::npos || dash - year >= 4) continue;
        out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(copied),
                   text.begin() + static_cast<std::ptrdiff_t>(year));
        out.insert(out.end(), 4 - (dash - year), '0');
        copied = year;
    }
    out.insert(out.end(), text.begin() + static_cast<std::ptrdiff_t>(copied), text.end());
    return out;
}

// A return in XML text reads back as a line feed unless it is written as a reference. The library
// writes returns only inside strings and keys.
Data withEscapedReturns(Data xml) {
    constexpr std::string_view kReturn = "&#13;";
    const auto returns = static_cast<size_t>(std::count(xml.begin(), xml.end(), '\r'));
    if (returns == 0) return xml;
    Data out;
    out.reserve(xml.size() + returns * (kReturn.size() - 1));
    for (const uint8_t byte : xml) {
        if (byte == '\r') out.insert(out.end(), kReturn.begin(), kReturn.end());
        else out.push_back(byte);
    }
    return out;
}

}  // namespace

Result<Value> PropertyList::parse(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return Result<Value>::failure("empty property list");
    if (bytes.size() > kMaxInputBytes) return Result<Value>::failure("property list too large");
    const auto limits = PropertyList::limits();
    const bool binary = bytes.size() >= 8 && std::memcmp(bytes.data(), kBinaryMagic, 8) == 0;
    std::string xml;  // what the XML parser reads instead of the bytes
    auto fault =
        binary ? PropertyListGuard::checkBinary(bytes, limits) : PropertyListGuard::checkXml(bytes, limits, &xml);
    if (fault) return Result<Value>::failure("not a valid property list: " + *fault);

    plist_t root = nullptr;
    if (binary) plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &root);
    else plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    PlistNode owner(root);
    if (!root) return Result<Value>::failure("not a valid property list");
    return Reader(limits.maxDepth).read(root);
}

Result<Value> PropertyList::parse(std::string_view bytes) {
    return parse(std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

Result<Data> PropertyList::serialize(const Value& value, Format format) {
    Writer writer(limits().maxDepth, format);
    PlistNode root = writer.write(value);
    if (!root) return Result<Data>::failure(writer.error());

    char* bytes = nullptr;  // the library writes only into a null pointer
    uint32_t length = 0;
    if (format == Format::Binary) plist_to_bin(root.get(), &bytes, &length);
    else plist_to_xml(root.get(), &bytes, &length);
    if (!bytes) return Result<Data>::failure("cannot serialize the property list");
    Data out = format == Format::Binary
                   ? Data(reinterpret_cast<uint8_t*>(bytes), reinterpret_cast<uint8_t*>(bytes) + length)
                   : withEscapedReturns(withFourDigitYears(bytes, length));
    format == Format::Binary ? plist_to_bin_free(bytes) : plist_to_xml_free(bytes);
    return out;
}

Result<Done> PropertyList::checkEntry(std::string_view key, const Value& value, Format format) {
    Writer writer(limits().maxDepth, format);
    if (auto fault = writer.textFault(key, "key")) return Error{*fault};
    if (!writer.write(value, 2)) return Error{writer.error()};
    return Done{};
}

std::optional<uint32_t> PropertyList::firstCharacterXmlCannotHold(std::string_view text) {
    return firstNonXmlCharacter(text);
}

Result<Value> PropertyList::readFile(const std::filesystem::path& path) {
    auto bytes = AtomicFile::read(path, kMaxInputBytes);
    if (!bytes) return bytes.error();
    auto value = parse(*bytes);
    if (!value) return Error{path.string() + ": " + value.error().message, 0};
    return value;
}

Result<Done> PropertyList::writeFile(const std::filesystem::path& path, const Value& value, Format format) {
    auto bytes = serialize(value, format);
    if (!bytes) return bytes.error();
    return AtomicFile::write(path, *bytes);
}

}  // namespace platform
