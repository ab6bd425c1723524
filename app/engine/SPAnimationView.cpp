#include "app/engine/SPAnimationView.h"

#include "platform/ui/Graphics.h"

SPAnimationView::SPAnimationView(platform::Rect frame) : View(frame) {}

bool SPAnimationView::registerBlock(std::string_view key, DrawBlock block) {
    if (hasBlock(key)) return false;
    timerBlocks_.emplace(std::string(key), std::move(block));
    setNeedsDisplay();
    return true;
}

void SPAnimationView::unregisterBlock(std::string_view key) {
    if (auto it = timerBlocks_.find(key); it != timerBlocks_.end()) timerBlocks_.erase(it);
    setNeedsDisplay();
}

bool SPAnimationView::hasBlock(std::string_view key) const { return timerBlocks_.contains(key); }

void SPAnimationView::drawRect(platform::Graphics& g, const platform::Rect&) {
    drawing_ = true;
    for (std::string_view key : kDrawOrder) {
        auto it = timerBlocks_.find(key);
        if (it == timerBlocks_.end()) continue;
        DrawBlock block = it->second;
        g.saveGraphicsState();
        block(g, bounds());
        g.restoreGraphicsState();
    }
    drawing_ = false;
    if (drawPassEnded_) drawPassEnded_();
}
