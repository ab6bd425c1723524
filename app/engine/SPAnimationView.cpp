#include "app/engine/SPAnimationView.h"

#include "platform/ui/Graphics.h"

#include <algorithm>

SPAnimationView::SPAnimationView(platform::Rect frame) : View(frame) {}

std::optional<size_t> SPAnimationView::slotOf(std::string_view key) {
    const auto it = std::find(kDrawOrder.begin(), kDrawOrder.end(), key);
    if (it == kDrawOrder.end()) return std::nullopt;
    return static_cast<size_t>(it - kDrawOrder.begin());
}

bool SPAnimationView::registerBlock(std::string_view key, DrawBlock block) {
    if (hasBlock(key)) return false;
    if (const std::optional<size_t> slot = slotOf(key)) {
        slots_[*slot] = std::move(block);
    } else {
        others_.emplace(std::string(key), std::move(block));
    }
    setNeedsDisplay();
    return true;
}

void SPAnimationView::unregisterBlock(std::string_view key) {
    if (const std::optional<size_t> slot = slotOf(key)) {
        if (!slots_[*slot]) return;
        slots_[*slot] = nullptr;
    } else {
        auto it = others_.find(key);
        if (it == others_.end()) return;
        others_.erase(it);
    }
    setNeedsDisplay();
}

bool SPAnimationView::hasBlock(std::string_view key) const {
    if (const std::optional<size_t> slot = slotOf(key)) return static_cast<bool>(slots_[*slot]);
    return others_.contains(key);
}

bool SPAnimationView::hasBlocks() const {
    return !others_.empty() || std::any_of(slots_.begin(), slots_.end(), [](const DrawBlock& b) { return bool(b); });
}

void SPAnimationView::drawRect(platform::Graphics& g, const platform::Rect&) {
    drawing_ = true;
    for (const DrawBlock& slot : slots_) {
        if (!slot) continue;
        DrawBlock block = slot;
        g.saveGraphicsState();
        block(g, bounds());
        g.restoreGraphicsState();
    }
    drawing_ = false;
    if (drawPassEnded_) drawPassEnded_();
}
