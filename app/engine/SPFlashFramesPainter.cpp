#include "app/engine/SPFlashFramesPainter.h"

#include "platform/foundation/time/Dispatch.h"
#include "platform/foundation/time/MainThread.h"

#include <utility>

SPFlashFramesPainter::SPFlashFramesPainter(Delivery deliver, Drawing draw) : shared_(std::make_shared<Shared>()) {
    shared_->deliver = std::move(deliver);
    shared_->draw = draw ? std::move(draw) : [](SPFlashFrames& frames) { frames.drawAll(); };
}

SPFlashFramesPainter::~SPFlashFramesPainter() { shared_->newest.store(0, std::memory_order_release); }

void SPFlashFramesPainter::paint(int side, double speed, double downSpeed, platform::Color color) {
    platform::assertMainThread();
    const uint64_t request = ++requests_;
    shared_->newest.store(request, std::memory_order_release);
    platform::dispatch::asyncGlobal([shared = shared_, request, side, speed, downSpeed, color] {
        if (!shared->wanted(request)) return;  // a newer set was asked for before this one started
        // Shared, since blocks are copied; only the worker, then the main thread, touch it.
        auto set = std::make_shared<SPFlashFrames>(side, speed, downSpeed, color);
        shared->draw(*set);
        platform::dispatch::asyncMain([shared, request, set] {
            if (shared->wanted(request)) shared->deliver(std::move(*set));
        });
    });
}
