#include "app/engine/SPEngineObserver.h"

#include <atomic>

namespace {
std::atomic<SPEngineObserver*> sharedObserver{nullptr};
}

SPEngineObserver* SPEngineObserver::shared() { return sharedObserver.load(); }

void SPEngineObserver::setShared(SPEngineObserver* observer) { sharedObserver.store(observer); }
