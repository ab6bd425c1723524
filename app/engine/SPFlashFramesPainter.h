#pragma once

#include "app/engine/SPFlashFrames.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

// Draws sets of flash frames whole on the global queue and hands each back to the main thread,
// unless a newer set was asked for since: a change of size, colour or dwell time never has the
// main thread (and so the event tap) wait for drawing, and a slow, older set never replaces a
// newer one. Made, used and destroyed on the main thread; nothing is handed back once it is gone.
class SPFlashFramesPainter {
public:
    using Delivery = std::function<void(SPFlashFrames&&)>;
    // What the worker does to a set; every frame drawn unless told otherwise.
    using Drawing = std::function<void(SPFlashFrames&)>;

    explicit SPFlashFramesPainter(Delivery deliver, Drawing draw = {});
    ~SPFlashFramesPainter();
    SPFlashFramesPainter(const SPFlashFramesPainter&) = delete;
    SPFlashFramesPainter& operator=(const SPFlashFramesPainter&) = delete;

    // Makes and draws the set of these parameters (SPFlashFrames') on a worker, so the main
    // thread does not even clear its blank frame; the sets asked for earlier are given up.
    void paint(int side, double speed, double downSpeed, platform::Color color);

private:
    struct Shared {
        Delivery deliver;
        Drawing draw;
        std::atomic<uint64_t> newest{0};  // the request still wanted; 0 once the painter is gone

        bool wanted(uint64_t request) const { return newest.load(std::memory_order_acquire) == request; }
    };
    std::shared_ptr<Shared> shared_;
    uint64_t requests_ = 0;
};
