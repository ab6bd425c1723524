#include "app/engine/SPSymbolBadge.h"

#include "app/engine/SPSymbolController.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Graphics.h"

#include <cmath>

void SPSymbolBadge::setImage(const platform::Image& image) {
    platform::assertMainThread();
    light_ = image.recolored(platform::Color::white(1));
    dark_ = image.recolored(platform::Color::black());
    rendered_.reset();
}

void SPSymbolBadge::draw(platform::Graphics& g, const platform::Rect& bounds, double offset, bool highlight) {
    platform::assertMainThread();
    const Look look{bounds.size, offset, highlight};
    if (!rendered_ || look != look_) {
        const int width = static_cast<int>(std::ceil(bounds.width()));
        const int height = static_cast<int>(std::ceil(bounds.height()));
        rendered_.emplace(width, height);
        platform::Graphics badge(*rendered_);
        SPSymbolController::renderImage(badge, dark_, light_, platform::Rect(0, 0, bounds.width(), bounds.height()),
                                        offset, highlight);
        badge.flush();
        look_ = look;
    }
    g.drawBitmap(*rendered_, platform::Rect(bounds.origin, {double(rendered_->width()), double(rendered_->height())}),
                 1, platform::CompositeOperation::sourceOver);
}
