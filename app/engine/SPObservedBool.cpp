#include "app/engine/SPObservedBool.h"

#include "app/engine/SPObservePrefs.h"
#include "app/engine/SPPrefs.h"

SPObservedBool::SPObservedBool(SPPrefsKey key)
    : observation_(SPObservePrefsKeys(
          {key}, [this, key] { value_.store(SPPrefs::boolValue(key), std::memory_order_relaxed); })) {}
