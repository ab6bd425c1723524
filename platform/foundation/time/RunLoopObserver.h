#pragma once

#include <functional>
#include <memory>

namespace platform {

// Runs its callback at the end of every pass of its run loop that handled something (a timer, a
// block, a signalled source), in the modes it was added for, before the loop waits again: the
// place to do once what the pass's items asked for many times (following the pointer after a
// batch of moves). A pass that handled nothing (the loop only woke to wait on) calls nothing, so
// an observer costs no wake-up of its own. Observers run in the order they were added; one
// removed during a pass is not called afterwards. Thread-safe, like the loop.
//
// A scheduled observer (makeScheduled) is called only when asked: schedule() asks for one call
// at the end of the pass in progress, or, asked outside a pass, before the loop next waits. Asking
// takes no lock and allocates nothing, so that an event callback can leave its follow-up work to
// the end of the pass. schedule() works on any observer (one of every pass is then also called
// after a pass that handled nothing); call it on the loop's own thread. One asked for by another
// observer's callback is called in the same pass, after it; none is called twice in one pass.
// The loop lets its lock go once for all the observers a pass calls.
class RunLoopObserver {
public:
    static std::shared_ptr<RunLoopObserver> make(std::function<void()> callback);
    static std::shared_ptr<RunLoopObserver> makeScheduled(std::function<void()> callback);

    // Asks for a call at the end of this pass of the observer's loop (in one of its modes); many
    // asks before it come to one call. An ask from the callback itself is for a later pass.
    void schedule();
    // Leaves its loop for good and releases the callback; may be called from the callback.
    void invalidate();
    bool isValid() const;

    class Impl;
    Impl& impl() { return *impl_; }
    ~RunLoopObserver();

private:
    RunLoopObserver();
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
