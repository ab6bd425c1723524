#include "app/engine/SPSymbolController.h"

#include "app/engine/SPAnimationController.h"
#include "app/engine/SPEngineObserver.h"
#include "app/engine/SPObservePrefs.h"
#include "app/engine/SPSymbolEngine.h"
#include "app/engine/SPSymbolImages.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Graphics.h"

namespace {

const platform::Shadow kSymbolShadow{{0, -2}, 2, platform::Color::black().withAlpha(0.5)};

}  // namespace

SPSymbolController::SPSymbolController(SPAnimationController& animController, const SPSymbolEngine& engine,
                                       const SPSymbolImages& images)
    : animController_(animController), engine_(engine), images_(images) {
    observation_ = SPObservePrefsKeys({SPPrefsKey::SymbolsOn}, [this] {
        if (!symbolsOn()) clearAll();
    });
}

SPSymbolController::SPSymbolController(SPAnimationController& animController, const SPSymbolEngine& engine)
    : SPSymbolController(animController, engine, SPSymbolImages::shared()) {}

SPSymbolController::~SPSymbolController() {
    observation_.invalidate();
    clearAll();
}

bool SPSymbolController::symbolsOn() const {
    return platform::UserDefaults::standard().boolForKey(SPPrefsKeyName(SPPrefsKey::SymbolsOn));
}

void SPSymbolController::clearAll() {
    platform::assertMainThread();
    clearSymbol();
    clearUnderlay();
}

void SPSymbolController::clearSymbol() { animController_.unregisterDrawBlockForKey("symbol"); }

void SPSymbolController::clearUnderlay() { animController_.unregisterDrawBlockForKey("underlay"); }

void SPSymbolController::displaySymbolName(std::optional<std::string_view> name, int) {
    platform::assertMainThread();
    std::optional<platform::Image> image = name ? images_.symbolForName(*name) : std::nullopt;
    if (!image) return clearSymbol();
    if (!symbolsOn()) return;
    if (SPEngineObserver* observer = SPEngineObserver::shared()) observer->engineDidShowSymbol(*name);
    symbol_.setImage(*image);
    // Ignored when the block is there already: it draws the new images.
    animController_.registerDrawBlockForKey("symbol", [this](platform::Graphics& g, const platform::Rect& r) {
        if (engine_.mouseInPanel()) return;
        symbol_.draw(g, r, animController_.isDrawingKey("underlay") ? 1 : 0, engine_.lockCurrentClick());
    });
    animController_.animView().setNeedsDisplay();
}

void SPSymbolController::displayUnderlayName(std::optional<std::string_view> name, int style) {
    platform::assertMainThread();
    clearUnderlay();
    if (!symbolsOn()) return;
    std::optional<platform::Image> image = name ? images_.symbolForName(*name) : std::nullopt;
    if (!image) return;
    if (SPEngineObserver* observer = SPEngineObserver::shared()) observer->engineDidShowSymbol(*name);
    underlay_.setImage(*image);
    animController_.registerDrawBlockForKey("underlay", [this, style](platform::Graphics& g, const platform::Rect& r) {
        if (engine_.mouseInPanel()) return;
        underlay_.draw(g, r, animController_.isDrawingKey("symbol") ? -1 : 0, style == 2);
    });
}

void SPSymbolController::renderImage(platform::Graphics& g, const platform::Image& dark, const platform::Image& light,
                                     const platform::Rect& bounds, double offset, bool highlight) {
    platform::assertMainThread();
    const double x = bounds.minX(), y = bounds.minY(), w = bounds.width(), h = bounds.height();
    // The upper half, inset, with its bottom 2 points above the middle.
    platform::Rect box(x + 0.24 * w, y + h / 2 + 2, 0.52 * w, h / 2 - 0.24 * w);
    box = box.offsetBy(0.3 * box.width() * offset, 0);
    g.drawImage(dark, box, 0.4, platform::CompositeOperation::sourceOver);
    box = box.offsetBy(0, -0.5);
    g.saveGraphicsState();
    g.setShadow(kSymbolShadow);
    g.drawImage(dark, box, 0.4, platform::CompositeOperation::sourceOver);
    g.restoreGraphicsState();
    box = box.offsetBy(0, 1);
    g.drawImage(light, box, highlight ? 1.0 : 0.6, platform::CompositeOperation::sourceOver);
}
