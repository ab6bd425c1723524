#include "app/engine/SPPopupClickMenu.h"

#include "platform/foundation/time/MainThread.h"

namespace {

// The menu before the application has registered its own: nothing ever shows.
class SPInertPopupClickMenu final : public SPPopupClickMenu {
public:
    bool isAlive() const override { return false; }
    bool isMouseInPopup() const override { return false; }
    bool isMouseActiveInPopup() const override { return false; }
    void cancelPopup() override {}
    void engineWillClickWithEvent(SPClickEvent*) override {}
    void engineDidClickWithEvent(SPClickEvent*) override {}
    void clickCompletedWithEvent(SPClickEvent&) override {}
    bool mouseEventDuringOverride(platform::Event&, platform::EventType, const VXPoint&) override { return false; }
    void setPopupSize(double) override {}
    void setPopupUnder(bool) override {}
};

SPPopupClickMenu::Factory& registeredFactory() {
    static SPPopupClickMenu::Factory factory;
    return factory;
}

}  // namespace

void SPPopupClickMenu::setFactory(Factory factory) {
    platform::assertMainThread();
    registeredFactory() = std::move(factory);
}

std::unique_ptr<SPPopupClickMenu> SPPopupClickMenu::make(SPEngine& engine) {
    platform::assertMainThread();
    if (const Factory& factory = registeredFactory()) {
        if (auto menu = factory(engine)) return menu;
    }
    return std::make_unique<SPInertPopupClickMenu>();
}
