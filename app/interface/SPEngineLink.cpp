#include "app/interface/SPEngineLink.h"
#include "platform/foundation/time/MainThread.h"

#include "platform/foundation/SessionState.h"

namespace {
// The application reaches its session's engine through it.
const platform::SessionState::Registration endsWithTheSession{platform::SessionStage::application,
                                                              [] { SPEngineLink::setShared(nullptr); }};

// Until a link is set there is no engine: every question answers no and nothing happens.
class NoEngine final : public SPEngineLink {
public:
    void makeEngine(SPAppDelegate&) override {}
    bool hasEngine() const override { return false; }
    void start() override {}
    bool stillpressOn() const override { return false; }
    void setStillpressOn(bool) override {}
    bool override() const override { return false; }
    void setOverride(bool) override {}
    platform::Observation observeOverride(std::function<void()>) override { return {}; }
    bool mouseInActivationArea() const override { return false; }
    void setMouseInActivationArea(bool) override {}
    void saveClickCounts() override {}
    void endDragInProgress() override {}
};

std::unique_ptr<SPEngineLink>& slot() {
    static std::unique_ptr<SPEngineLink> link = std::make_unique<NoEngine>();
    return link;
}

}  // namespace

SPEngineLink& SPEngineLink::shared() { return *slot(); }

bool SPEngineLink::isSet() { return dynamic_cast<NoEngine*>(slot().get()) == nullptr; }

void SPEngineLink::setShared(std::unique_ptr<SPEngineLink> link) {
    platform::assertMainThread();
    slot() = link ? std::move(link) : std::make_unique<NoEngine>();
}
