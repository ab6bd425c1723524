#pragma once

class SPClickEvent;

// The engine as the clicker reports to it. Main thread only: the clicker calls these before it
// queues a sequence or from its synchronous hand-offs to the main thread, never from its queue.
// An implementation must not wait for the clicker's queue (the queue waits for the main thread).
class SPClickerEngine {
public:
    virtual ~SPClickerEngine() = default;

    // Whether the press of this single click may become a quick drag: the click decision's
    // quick-drag test, judged from the event's snapshot before the click is queued.
    virtual bool canQuickDragWithEvent(const SPClickEvent& event) = 0;
    // The pointer moved away while the click's press was held. True when the engine takes the
    // press over as a drag ("Quick-Drag" performed, the click's drop made the next drop, so the
    // next dwell releases it); false when it cannot (clicking was switched off meanwhile), and
    // the clicker then releases the press itself.
    virtual bool didQuickDragWithEvent(SPClickEvent& event) = 0;
    // The event's posted sequence has ended (cut, copy or paste, one-shot modifiers, the last
    // clicked application).
    virtual void eventIsComplete(SPClickEvent& event) = 0;
};
