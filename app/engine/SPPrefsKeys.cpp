#include "app/engine/SPPrefsKeys.h"

#include "app/engine/SPShortcutIdentifiers.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

const SPPrefsKeyRow* SPPrefsKeyRowNamed(std::string_view key) {
    if (auto it = std::ranges::find(SPPrefsKeys, key, &SPPrefsKeyRow::name); it != SPPrefsKeys.end()) return &*it;
    if (auto it = std::ranges::find(SPExtraPrefsKeys, key, &SPPrefsKeyRow::name); it != SPExtraPrefsKeys.end())
        return &*it;
    return nullptr;
}

bool SPIsDeclaredPrefsKey(std::string_view key) {
    if (SPPrefsKeyRowNamed(key)) return true;
    const std::string_view prefix = SPShortcutIdentifiers::kPrefix;
    return key.size() > prefix.size() && key.starts_with(prefix);
}

std::string_view SPDeclaredPrefsKey(std::string_view key) {
#ifndef NDEBUG
    if (!SPIsDeclaredPrefsKey(key)) {
        std::fprintf(stderr, "undeclared settings key \"%.*s\"\n", static_cast<int>(key.size()), key.data());
        std::abort();
    }
#endif
    return key;
}

std::string SPPrefsKeyPath(std::string_view key) { return "values." + std::string(SPDeclaredPrefsKey(key)); }
