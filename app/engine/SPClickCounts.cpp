#include "app/engine/SPClickCounts.h"

#include "VXKit/VXDispatch.h"
#include "app/engine/SPPrefs.h"
#include "platform/foundation/MainThread.h"
#include "platform/foundation/UserDefaults.h"

namespace {

uint64_t storedCount(SPPrefsKey key) {
    const platform::Value value = platform::UserDefaults::standard().objectForKey(SPPrefsKeyName(key));
    if (!value.isInteger() && !value.isReal()) return 0;
    // Counts only go up from 0: a negative number written by hand would read as nearly 2^64.
    if (value.isInteger() && !value.isUnsigned() && value.integerValue().value_or(0) < 0) return 0;
    return value.unsignedValue().value_or(0);
}

}  // namespace

SPClickCounts::SPClickCounts() = default;

void SPClickCounts::loadClickCounts() {
    platform::assertMainThread();
    setValueForKey("stillpressCount", stillpressCount_, storedCount(SPPrefsKey::ClickCountDwell));
    setValueForKey("manualClickCount", manualClickCount_, storedCount(SPPrefsKey::ClickCountManual));
}

void SPClickCounts::saveClickCounts() const {
    platform::assertMainThread();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setInteger(SPPrefsKeyName(SPPrefsKey::ClickCountDwell), static_cast<int64_t>(stillpressCount_));
    defaults.setInteger(SPPrefsKeyName(SPPrefsKey::ClickCountManual), static_cast<int64_t>(manualClickCount_));
}

void SPClickCounts::resetClickCounts() {
    platform::assertMainThread();
    setValueForKey("stillpressCount", stillpressCount_, uint64_t{0});
    setValueForKey("manualClickCount", manualClickCount_, uint64_t{0});
    saveClickCounts();
    ignoreCount_ = true;
    // Only an increment already on its way (the release of the click that pressed the reset
    // button) is dropped: the flag goes when such an increment would have run, so that a click
    // made later, however much later, counts.
    VXDispatchAfterMain(
        [self = self_.weak()] {
            if (SPClickCounts* counts = self.get()) counts->ignoreCount_ = false;
        },
        kCountDelay);
}

void SPClickCounts::incrementStillpressCount() {
    platform::assertMainThread();
    countLater("stillpressCount", &SPClickCounts::stillpressCount_);
}

void SPClickCounts::userPerformedManualClick() {
    platform::assertMainThread();
    countLater("manualClickCount", &SPClickCounts::manualClickCount_);
}

void SPClickCounts::countLater(const char* key, uint64_t SPClickCounts::*count) {
    VXDispatchAfterMain(
        [self = self_.weak(), key, count] {
            SPClickCounts* counts = self.get();
            if (!counts) return;
            if (!counts->ignoreCount_ && SPPrefs::boolValue(SPPrefsKey::ClickCountOn))
                counts->setValueForKey(key, counts->*count, counts->*count + 1);
            counts->ignoreCount_ = false;
        },
        kCountDelay);
}
