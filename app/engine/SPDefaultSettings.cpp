#include "app/engine/SPDefaultSettings.h"

#include "VXKit/foundation/VXConfig.h"
#include "app/engine/SPColorArchive.h"
#include "platform/foundation/UserDefaults.h"

namespace SPDefaultSettings {

using platform::Value;

Value registeredValue(const SPPrefsKeyRow& row) {
    using Kind = SPPrefsDefault::Kind;
    const SPPrefsDefault& d = row.registered;
    switch (d.kind) {
        case Kind::none: return Value();
        case Kind::text: return Value(d.text);
        case Kind::colour: return SPColorArchive::encode(d.colour);
        case Kind::configList: return VXMergedConfigArray(d.text);
        case Kind::empty:
            return row.type == SPPrefsType::dictionary ? Value(platform::Dictionary{}) : platform::Array{};
        case Kind::number: break;
    }
    switch (row.type) {
        case SPPrefsType::boolean: return d.number != 0;
        case SPPrefsType::integer: return static_cast<int64_t>(d.number);
        case SPPrefsType::count: return static_cast<uint64_t>(d.number);
        default: return d.number;
    }
}

platform::Dictionary registrationDictionary() {
    platform::Dictionary values;
    const auto add = [&values](const auto& table) {
        for (const SPPrefsKeyRow& row : table)
            if (row.registered.isRegistered()) values.emplace(row.name, registeredValue(row));
    };
    add(SPPrefsKeys);
    add(SPExtraPrefsKeys);
    return values;
}

void registerDefaults() { platform::UserDefaults::standard().registerDefaults(registrationDictionary()); }

Value registeredValue(std::string_view key) {
    const SPPrefsKeyRow* row = SPPrefsKeyRowNamed(key);
    return row ? registeredValue(*row) : Value();
}

}  // namespace SPDefaultSettings
