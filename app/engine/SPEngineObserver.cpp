#include "app/engine/SPEngineObserver.h"

namespace {
platform::ServiceSlot<SPEngineObserver> installedObserver{"the engine's observer"};
}

SPEngineObserver* SPEngineObserver::shared() { return installedObserver.get(); }

platform::ServiceSlot<SPEngineObserver>& SPEngineObserver::slot() { return installedObserver; }
