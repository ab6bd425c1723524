#include "platform/events/ShortcutRecord.h"

#include <cmath>
#include <limits>

namespace platform {

std::optional<uint16_t> ShortcutRecord::keyCodeFromNumber(const Value& number) {
    if (!number.isNumber() || std::isnan(number.doubleValue().value_or(0))) return std::nullopt;
    constexpr auto kLargest = std::numeric_limits<uint16_t>::max();
    if (number.isUnsigned()) {
        const uint64_t code = number.unsignedValue().value_or(UINT64_MAX);
        return code <= kLargest ? std::optional<uint16_t>(static_cast<uint16_t>(code)) : std::nullopt;
    }
    // Reals saturate, so a huge one is out of range rather than wrapped.
    const int64_t code = number.integerValue().value_or(-1);
    if (code < 0 || code > kLargest) return std::nullopt;
    return static_cast<uint16_t>(code);
}

std::optional<ShortcutRecord> ShortcutRecord::fromValue(const Value& value) {
    const Value* keyCode = value.find(kKeyCodeKey);
    const Value* flags = value.find(kModifierFlagsKey);
    if (!keyCode || !flags || !flags->isNumber()) return std::nullopt;
    const std::optional<uint16_t> code = keyCodeFromNumber(*keyCode);
    if (!code) return std::nullopt;
    ShortcutRecord record;
    record.keyCode = *code;
    // Flags are bits: the number's bits, whatever sign it was stored with.
    record.modifierFlags = static_cast<EventFlags>(flags->integerValue().value_or(0));
    return record;
}

Value ShortcutRecord::value() const {
    return Value::dictionary({{kKeyCodeKey, Value(static_cast<int64_t>(keyCode))},
                              {kModifierFlagsKey, Value(static_cast<int64_t>(modifierFlags))}});
}

}  // namespace platform
