#include "platform/ui/KeyViewLoop.h"

#include "platform/ui/View.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <vector>

namespace platform {

namespace {

void collect(View& view, std::vector<View*>& into) {
    if (view.isHidden()) return;
    if (view.canBecomeKeyView()) into.push_back(&view);
    for (const auto& subview : view.subviews()) collect(*subview, into);
}

}  // namespace

View* KeyViewLoop::next(const Window& window, const View* from, bool backwards) {
    View* content = window.contentView();
    if (!content) return nullptr;
    std::vector<View*> loop;
    collect(*content, loop);
    if (loop.empty()) return nullptr;
    // Window coordinates run up: the top edge is the frame's maximum y.
    auto place = [](const View* view) { return view->convertRectToView(view->bounds(), nullptr); };
    std::stable_sort(loop.begin(), loop.end(), [&](const View* a, const View* b) {
        const Rect ra = place(a), rb = place(b);
        if (ra.maxY() != rb.maxY()) return ra.maxY() > rb.maxY();
        return ra.minX() < rb.minX();
    });
    const auto at = std::find(loop.begin(), loop.end(), from);
    if (at == loop.end()) return backwards ? loop.back() : loop.front();
    const size_t index = static_cast<size_t>(at - loop.begin());
    return loop[(index + (backwards ? loop.size() - 1 : 1)) % loop.size()];
}

}  // namespace platform
