#include "app/interface/SPSharedEngineLink.h"

#include "app/engine/SPClickMachine.h"
#include "app/engine/SPEngine.h"
#include "app/engine/SPEngineDelegate.h"
#include "app/interface/SPAppDelegate.h"

namespace {

// Forwards the engine's requests to the application delegate, which outlives the engine.
class DelegateForwarder final : public SPEngineDelegate {
public:
    explicit DelegateForwarder(SPAppDelegate& delegate) : delegate_(delegate) {}
    void needsAX() override { delegate_.needsAX(); }
    void needsTutorial() override { delegate_.needsTutorial(); }
    void warnAX() override { delegate_.warnAX(); }

private:
    SPAppDelegate& delegate_;
};

}  // namespace

void SPSharedEngineLink::makeEngine(SPAppDelegate& delegate) {
    SPEngine& engine = SPEngine::sharedInstance();
    engine.setDelegate(std::make_shared<DelegateForwarder>(delegate));
}

bool SPSharedEngineLink::hasEngine() const { return SPEngine::hasSharedInstance(); }

void SPSharedEngineLink::start() {
    if (hasEngine()) SPEngine::sharedInstance().start();
}

bool SPSharedEngineLink::override() const { return hasEngine() && SPEngine::sharedInstance().override(); }

void SPSharedEngineLink::setOverride(bool held) {
    if (hasEngine()) SPEngine::sharedInstance().setOverride(held);
}

bool SPSharedEngineLink::stillpressOn() const { return hasEngine() && SPEngine::sharedInstance().stillpressOn(); }

void SPSharedEngineLink::setStillpressOn(bool on) {
    if (hasEngine()) SPEngine::sharedInstance().setStillpressOn(on);
}

platform::Observation SPSharedEngineLink::observeOverride(std::function<void()> changed) {
    if (!hasEngine()) return {};
    return SPEngine::sharedInstance().observe("override",
                                              [changed = std::move(changed)](const platform::Change&) { changed(); });
}

bool SPSharedEngineLink::mouseInActivationArea() const {
    return hasEngine() && SPEngine::sharedInstance().mouseInActivationArea();
}

void SPSharedEngineLink::setMouseInActivationArea(bool in) {
    if (hasEngine()) SPEngine::sharedInstance().setMouseInActivationArea(in);
}

void SPSharedEngineLink::saveClickCounts() {
    if (hasEngine()) SPEngine::sharedInstance().saveClickCounts();
}

void SPSharedEngineLink::endDragInProgress() {
    if (hasEngine()) SPEngine::sharedInstance().clickMachine().performDropNow();
}
