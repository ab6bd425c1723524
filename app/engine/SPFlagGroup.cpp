#include "app/engine/SPFlagGroup.h"

#include "platform/foundation/time/MainThread.h"

SPFlagGroup::SPFlagGroup() { addDependentKey("noSelection", {"flags"}); }

void SPFlagGroup::setFlags(uint64_t flags) {
    platform::assertMainThread();
    setValueForKey("flags", flags_, flags);
}

void SPFlagGroup::twiddleFlags(uint64_t mask, bool state) { setFlags(state ? (flags_ | mask) : (flags_ & ~mask)); }
