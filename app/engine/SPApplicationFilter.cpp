#include "app/engine/SPApplicationFilter.h"

#include "app/engine/SPPrefs.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/UserDefaultsController.h"
#include "platform/foundation/time/MainThread.h"

namespace {

std::string_view key(SPPrefsKey k) { return SPPrefsKeyName(k); }

}  // namespace

SPApplicationFilter::SPApplicationFilter() {
    updateApps();
    listObservation_ = platform::UserDefaultsController::shared().observe(
        SPPrefsKeyPath(SPPrefsKey::ApplicationList), [this](const platform::Change&) { updateApps(); });
}

void SPApplicationFilter::updateApps() {
    platform::assertMainThread();
    platform::Value list = platform::UserDefaults::standard().objectForKey(key(SPPrefsKey::ApplicationList));
    if (!list.isNull()) apps_ = identifiersIn(list);
}

SPApplicationFilter::Identifiers SPApplicationFilter::identifiersIn(const platform::Value& list) {
    platform::assertMainThread();
    Identifiers identifiers;
    if (const platform::Array* entries = list.asArray()) {
        for (const platform::Value& entry : *entries) {
            const platform::Value* identifier = entry.find("bundleId");
            const std::string* text = identifier ? identifier->asString() : nullptr;
            if (text && !text->empty()) identifiers.insert(*text);
        }
    }
    return identifiers;
}

bool SPApplicationFilter::passes(const std::optional<std::string>& bundleIdentifier) const {
    platform::assertMainThread();
    const bool listed = bundleIdentifier && apps_.count(*bundleIdentifier) > 0;
    const bool blockListed = SPPrefs::integerValue(SPPrefsKey::ApplicationFilterType) == 0;
    return blockListed ? !listed : listed;
}

bool SPApplicationFilter::blocksAll() const {
    platform::assertMainThread();
    return SPPrefs::boolValue(SPPrefsKey::ApplicationFilterBlockAll);
}
