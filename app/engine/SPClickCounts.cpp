#include "app/engine/SPClickCounts.h"

#include "VXKit/foundation/VXDispatch.h"
#include "app/engine/SPPrefs.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"

namespace {

// Counts only go up from 0: a negative number written by hand counts nothing (it would otherwise
// read as nearly 2^64).
uint64_t storedCount(SPPrefsKey key) { return platform::UserDefaults::standard().countForKey(SPPrefsKeyName(key)); }

// Adds what was counted since the last save; an addition of nothing still makes the stored
// value a count.
void addSince(SPPrefsKey key, uint64_t count, uint64_t& saved) {
    platform::UserDefaults::standard().addToCount(SPPrefsKeyName(key), count >= saved ? count - saved : 0);
    saved = count;
}

}  // namespace

SPClickCounts::SPClickCounts() = default;

void SPClickCounts::loadClickCounts() {
    platform::assertMainThread();
    setValueForKey("stillpressCount", stillpressCount_, storedCount(SPPrefsKey::ClickCountDwell));
    setValueForKey("manualClickCount", manualClickCount_, storedCount(SPPrefsKey::ClickCountManual));
    savedStillpressCount_ = stillpressCount_;
    savedManualClickCount_ = manualClickCount_;
}

void SPClickCounts::saveClickCounts() {
    platform::assertMainThread();
    addSince(SPPrefsKey::ClickCountDwell, stillpressCount_, savedStillpressCount_);
    addSince(SPPrefsKey::ClickCountManual, manualClickCount_, savedManualClickCount_);
}

void SPClickCounts::resetClickCounts() {
    platform::assertMainThread();
    setValueForKey("stillpressCount", stillpressCount_, uint64_t{0});
    setValueForKey("manualClickCount", manualClickCount_, uint64_t{0});
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    defaults.setInteger(SPPrefsKeyName(SPPrefsKey::ClickCountDwell), 0);
    defaults.setInteger(SPPrefsKeyName(SPPrefsKey::ClickCountManual), 0);
    savedStillpressCount_ = 0;
    savedManualClickCount_ = 0;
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
