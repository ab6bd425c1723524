#include "platform/sim/SimInputLimits.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>
#include <vector>

namespace platform::sim {

namespace {

using nlohmann::json;

[[noreturn]] void wrong(const std::string& what) { throw std::invalid_argument(what); }

std::string plain(double n) {
    std::string text = std::to_string(n);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
}

std::vector<double> numbers(const json& value, size_t count, const std::string& what, const char* shape) {
    if (!value.is_array() || value.size() != count)
        wrong(what + " is " + shape + ", not " + SimInputLimits::describe(value));
    std::vector<double> n;
    for (const json& item : value) n.push_back(SimInputLimits::number(item, what));
    return n;
}

void checkCoordinate(double n, const std::string& what) {
    if (std::abs(n) > SimInputLimits::kMaxCoordinate)
        wrong(what + " lies beyond ±" + plain(SimInputLimits::kMaxCoordinate));
}

void checkExtent(double n, const std::string& what) {
    if (std::abs(n) > 2 * SimInputLimits::kMaxCoordinate)
        wrong(what + " is wider or taller than " + plain(2 * SimInputLimits::kMaxCoordinate));
}

}  // namespace

void SimInputLimits::checkDepth(const json& document) {
    // Each entry: a list or object, and how deep it lies.
    std::vector<std::pair<const json*, size_t>> pending{{&document, 1}};
    while (!pending.empty()) {
        auto [value, depth] = pending.back();
        pending.pop_back();
        if (!value->is_structured()) continue;
        if (depth > kMaxDepth) wrong("lists and objects nest deeper than " + std::to_string(kMaxDepth));
        for (const json& item : *value)
            if (item.is_structured()) pending.emplace_back(&item, depth + 1);
    }
}

double SimInputLimits::number(const json& value, const std::string& what) {
    if (!value.is_number() || !std::isfinite(value.get<double>())) wrong(what + " must be a number");
    return value.get<double>();
}

double SimInputLimits::coordinate(const json& value, const std::string& what) {
    const double n = number(value, what);
    checkCoordinate(n, what);
    return n;
}

double SimInputLimits::seconds(const json& value, const std::string& what) {
    const double n = number(value, what);
    if (n < 0) wrong(what + " must not be negative");
    if (n > kMaxTimeline) wrong(what + " must be at most " + plain(kMaxTimeline) + " seconds");
    return n;
}

int64_t SimInputLimits::integer(const json& value, int64_t low, int64_t high, const std::string& what) {
    // An unsigned number above INT64_MAX would read as a negative one.
    const bool inRange = value.is_number_integer() &&
                         !(value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(high)) &&
                         value.get<int64_t>() >= low && value.get<int64_t>() <= high;
    if (!inRange) wrong(what + " must be a whole number " + std::to_string(low) + "-" + std::to_string(high));
    return value.get<int64_t>();
}

Point SimInputLimits::point(const json& value, const std::string& what) {
    const std::vector<double> n = numbers(value, 2, what, "[x, y]");
    checkCoordinate(n[0], what);
    checkCoordinate(n[1], what);
    return Point{n[0], n[1]};
}

Size SimInputLimits::size(const json& value, const std::string& what) {
    const std::vector<double> n = numbers(value, 2, what, "[width, height]");
    checkExtent(n[0], what);
    checkExtent(n[1], what);
    return Size{n[0], n[1]};
}

Rect SimInputLimits::frame(const json& value, const std::string& what) {
    const std::vector<double> n = numbers(value, 4, what, "[x, y, width, height]");
    checkCoordinate(n[0], what);
    checkCoordinate(n[1], what);
    checkExtent(n[2], what);
    checkExtent(n[3], what);
    return Rect(n[0], n[1], n[2], n[3]);
}

void SimInputLimits::tally(size_t& tallied, size_t count, size_t limit, const std::string& what) {
    if (count > limit - std::min(tallied, limit)) wrong("more than " + std::to_string(limit) + " " + what);
    tallied += count;
}

std::string SimInputLimits::describe(const json& value) {
    constexpr size_t kLongest = 40;
    switch (value.type()) {
        case json::value_t::array: return value.empty() ? "an empty list" : "a list of " + std::to_string(value.size());
        case json::value_t::object:
            return value.empty() ? "an empty object" : "an object of " + std::to_string(value.size()) + " keys";
        case json::value_t::string: {
            const std::string& text = value.get_ref<const std::string&>();
            if (text.size() <= kLongest) return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
            size_t cut = kLongest;
            while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // whole characters
            return json(text.substr(0, cut) + "…").dump(-1, ' ', false, json::error_handler_t::replace);
        }
        default: return value.dump();
    }
}

}  // namespace platform::sim
