#include "platform/foundation/time/RunLoop.h"

#include "platform/foundation/time/RunLoopInternals.h"
#include "platform/foundation/time/TimeInternals.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace platform {

namespace detail {

Mutex& loopMutex() {
    static Mutex mutex;
    return mutex;
}

unsigned modeBits(RunLoopMode mode) {
    switch (mode) {
        case RunLoopMode::Default: return 1u;
        case RunLoopMode::EventTracking: return 2u;
        case RunLoopMode::Modal: return 4u;
        case RunLoopMode::Common: return 7u;
    }
    return 0u;
}

TimePoint sanitized(TimePoint when, Clock& clock) { return std::isnan(when) ? clock.now() : when; }

}  // namespace detail

using detail::Agenda;
using detail::loopMutex;
using detail::modeBits;
using detail::nextSequence;
using detail::sanitized;
using detail::Trash;

namespace {

// Pushes a run's frame for the length of the run.
class FrameScope {
public:
    FrameScope(RunLoop::Impl& loop, RunLoop::Impl::Frame& frame) : loop_(loop) {
        MutexLock lock(loopMutex());
        loop_.frames.push_back(&frame);
    }
    ~FrameScope() {
        MutexLock lock(loopMutex());
        loop_.frames.pop_back();
    }
    FrameScope(const FrameScope&) = delete;
    FrameScope& operator=(const FrameScope&) = delete;

private:
    RunLoop::Impl& loop_;
};

}  // namespace

Agenda::node_type RunLoop::Impl::takeTimerNodeLocked(Timer::Impl& t) {
    if (t.isOnAgenda()) return agenda.extract(t.key);
    if (t.isParked()) return parked.extract(t.key);
    return {};
}

// The caller holds `timer`, so replacing the node's reference to it destroys nothing.
void RunLoop::Impl::insertTimerLocked(const std::shared_ptr<Timer>& timer) {
    Timer::Impl& t = timer->impl();
    Agenda::node_type node = takeTimerNodeLocked(t);
    t.key = keyAt(t.fireDate);
    if (node) {
        node.key() = t.key;
        node.mapped().timer = timer;
        agenda.insert(std::move(node));
    } else {
        agenda.emplace(t.key, Item{{}, timer, {}});
    }
    t.state = t.isFiring() ? Timer::Impl::State::FiringMoved : Timer::Impl::State::Armed;
    wakeLocked();
}

void RunLoop::Impl::parkTimerLocked(Timer::Impl& t) {
    if (t.isOnAgenda()) parked.insert(agenda.extract(t.key));
    t.state = t.isFiring() ? Timer::Impl::State::FiringDisarmed : Timer::Impl::State::Disarmed;
}

std::shared_ptr<Timer> RunLoop::Impl::removeTimerLocked(Timer::Impl& t) {
    Agenda::node_type node = takeTimerNodeLocked(t);
    return node ? std::move(node.mapped().timer) : nullptr;
}

void RunLoop::Impl::insertSignalLocked(RunLoopSource::Impl::Registration& registration,
                                       const std::shared_ptr<RunLoopSource>& source) {
    registration.key = keyAt(clock.now());
    agenda.emplace(registration.key, Item{{}, {}, source});
    registration.inAgenda = true;
    wakeLocked();
}

void RunLoop::Impl::removeRegistrationLocked(RunLoopSource::Impl& s, Trash& trash) {
    RunLoopSource::Impl::Registration* registration = s.registrationFor(this);
    if (!registration) return;
    if (registration->inAgenda) {
        auto it = agenda.find(registration->key);
        if (it != agenda.end()) {
            trash.sources.push_back(std::move(it->second.source));
            agenda.erase(it);
        }
    }
    std::erase_if(s.registrations, [this](const auto& r) { return r.loop == this; });
    auto owned = sources.find(&s);
    if (owned != sources.end()) {
        trash.sources.push_back(std::move(owned->second));
        sources.erase(owned);
    }
}

RunLoop::Impl::~Impl() {
    Trash trash;
    {
        MutexLock lock(loopMutex());
        agenda.merge(parked);  // keys are unique: every item has its own sequence number
        for (auto& [key, item] : agenda) {
            if (item.timer) {
                Timer::Impl& t = item.timer->impl();
                t.end();
                t.loop = nullptr;
                trash.callbacks.push_back(std::move(t.callback));
                trash.timers.push_back(std::move(item.timer));
            } else if (item.source) {
                trash.sources.push_back(std::move(item.source));
            } else {
                trash.blocks.push_back(std::move(item.block));
            }
        }
        agenda.clear();
        while (!sources.empty()) removeRegistrationLocked(*sources.begin()->first, trash);
        for (ObserverEntry& entry : observers) {
            RunLoopObserver::Impl& o = entry.observer->impl();
            o.valid = false;
            o.loop = nullptr;
            trash.observerCallbacks.push_back(std::move(o.callback));
            trash.observers.push_back(std::move(entry.observer));
        }
        observers.clear();
    }
}

RunLoop::Impl::ObserverEntry* RunLoop::Impl::observerEntryLocked(const RunLoopObserver::Impl& observer) {
    for (ObserverEntry& entry : observers)
        if (&entry.observer->impl() == &observer) return &entry;
    return nullptr;
}

void RunLoop::Impl::dropRemovedObserversLocked(Trash& trash) {
    if (notifyingObservers > 0) return;  // a pass is walking the list: it drops them when done
    for (ObserverEntry& entry : observers)
        if (entry.modes == 0) trash.observers.push_back(std::move(entry.observer));
    std::erase_if(observers, [](const ObserverEntry& entry) { return entry.modes == 0; });
}

void RunLoop::Impl::endPassLocked(MutexLock& lock, unsigned mode, bool handledSomething) {
    const bool asked = observersScheduled.load(std::memory_order_relaxed) &&
                       observersScheduled.exchange(false, std::memory_order_acquire);
    if (handledSomething || asked) notifyObserversLocked(lock, mode, handledSomething);
}

void RunLoop::Impl::collectObserverCallsLocked(unsigned mode, bool handledSomething, std::uint64_t notification,
                                               ObserverCalls& calls) {
    calls.count = 0;
    calls.changes = observerChanges.load(std::memory_order_relaxed);
    for (std::size_t i = 0; i < observers.size() && calls.count < calls.calls.size(); ++i) {
        if (!(observers[i].modes & mode)) continue;
        RunLoopObserver::Impl& o = observers[i].observer->impl();
        if (o.calledInNotification == notification || !o.callback || !*o.callback) continue;
        const bool asked = o.scheduled.load(std::memory_order_relaxed);
        if (!asked && (o.onlyWhenScheduled || !handledSomething)) continue;
        o.calledInNotification = notification;
        calls.calls[calls.count++] = {&o, i, o.callback.get()};
    }
}

bool RunLoop::Impl::stillObservesLocked(const ObserverCall& call, unsigned mode) const {
    return call.observer->valid && (observers[call.entry].modes & mode);
}

void RunLoop::Impl::callObservers(MutexLock& lock, const ObserverCalls& calls, unsigned mode, bool handledSomething) {
    std::uint64_t changes = calls.changes;
    for (std::size_t k = 0; k < calls.count; ++k) {
        const ObserverCall& call = calls.calls[k];
        RunLoopObserver::Impl& o = *call.observer;
        // One removed or ended by an earlier call (or another thread) is not called any more.
        if (const std::uint64_t current = observerChanges.load(std::memory_order_acquire); current != changes) {
            changes = current;
            lock.lock();
            const bool observes = stillObservesLocked(call, mode);
            lock.unlock();
            if (!observes) continue;
        }
        // The ask is taken before the call, so that one made during it is for a later pass; a
        // nested pass may have answered it already. Only this thread takes asks.
        const bool asked = o.scheduled.load(std::memory_order_relaxed);
        if (asked) o.scheduled.store(false, std::memory_order_relaxed);
        else if (o.onlyWhenScheduled || !handledSomething) continue;
        try {
            (*call.callback)();
        } catch (...) {
            // Those not yet called keep their asks for a later pass.
            observersScheduled.store(true, std::memory_order_release);
            throw;
        }
    }
}

// Calls the due observers in rounds, each taken under the lock and called without it, so that a
// pass takes the lock once more however many it calls. The list is never copied: while a pass
// calls observers, entries are only added or marked removed, and callbacks stay until the pass
// is done. An observer added or asked for meanwhile is called in a later round of this pass, one
// removed is skipped, each is called at most once, and the list is compacted once no pass
// walks it any more.
void RunLoop::Impl::notifyObserversLocked(MutexLock& lock, unsigned mode, bool handledSomething) {
    if (observers.empty()) return;
    ++notifyingObservers;
    ++detail::observerPassesInProgress;
    const std::uint64_t notification = ++notifications;
    const std::uint64_t changesBefore = observerChanges.load(std::memory_order_relaxed);
    ObserverCalls calls;
    for (;;) {
        collectObserverCallsLocked(mode, handledSomething, notification, calls);
        if (calls.count == 0) break;
        lock.unlock();
        try {
            callObservers(lock, calls, mode, handledSomething);
        } catch (...) {
            lock.lock();
            --notifyingObservers;
            --detail::observerPassesInProgress;
            throw;
        }
        lock.lock();
    }
    --notifyingObservers;
    const bool lastPass = --detail::observerPassesInProgress == 0;
    const bool removed = observerChanges.load(std::memory_order_relaxed) != changesBefore;
    if (!removed && !(lastPass && !detail::retiredObserverCallbacks.empty())) return;
    Trash trash;
    dropRemovedObserversLocked(trash);
    if (lastPass) trash.observerCallbacks.swap(detail::retiredObserverCallbacks);
    if (trash.observers.empty() && trash.observerCallbacks.empty()) return;
    lock.unlock();
    trash = {};
    lock.lock();
}

bool RunLoop::Impl::matches(const Item& item, unsigned mode) const {
    if (item.timer) {
        const Timer::Impl& t = item.timer->impl();
        return (t.modes & mode) && !t.isFiring();
    }
    if (item.source) {
        auto* registration = item.source->impl().registrationFor(this);
        return registration && (registration->modes & mode);
    }
    return true;  // blocks run in every mode
}

// Handles, in (due, seq) order, every item of the frame's mode that is due and was scheduled
// before the pass began (so that an item re-posting itself cannot keep a pass going forever).
int RunLoop::Impl::passLocked(MutexLock& lock, Frame& frame) {
    const std::uint64_t limit = nextSequence;
    const unsigned mode = modeBits(frame.mode);
    int handled = 0;
    while (!frame.stopRequested) {
        const TimePoint now = clock.now();
        auto it = agenda.begin();
        while (it != agenda.end() && it->first.due <= now && !(it->first.seq < limit && matches(it->second, mode)))
            ++it;
        if (it == agenda.end() || it->first.due > now) break;
        handleLocked(lock, it);
        ++handled;
    }
    return handled;
}

void RunLoop::Impl::handleLocked(MutexLock& lock, Agenda::iterator it) {
    if (it->second.timer) fireTimerLocked(lock, it);
    else if (it->second.source) performSourceLocked(lock, it);
    else runBlockLocked(lock, it);
}

void RunLoop::Impl::fireTimerLocked(MutexLock& lock, Agenda::iterator it) {
    std::shared_ptr<Timer> timer = it->second.timer;
    Timer::Impl& t = timer->impl();
    // The node waits parked while the timer fires, for a re-arm during or after the callback.
    parked.insert(agenda.extract(it));
    t.state = Timer::Impl::State::Firing;
    const TimePoint firedFor = t.fireDate;
    std::shared_ptr<Timer::Callback> callback = t.callback;
    lock.unlock();
    try {
        if (callback && *callback) (*callback)(*timer);
    } catch (...) {
        lock.lock();
        t.endFiring();
        throw;
    }
    callback.reset();
    lock.lock();
    std::shared_ptr<Timer::Callback> released;
    std::shared_ptr<Timer> loopsReference = settleFiredTimerLocked(timer, firedFor, released);
    // Still on this loop, the timer is held by its node: letting ours go cannot end it here.
    if (!released && !loopsReference && t.loop == this) return;
    lock.unlock();
    released.reset();
    loopsReference.reset();
    timer.reset();
    lock.lock();
}

std::shared_ptr<Timer> RunLoop::Impl::settleFiredTimerLocked(const std::shared_ptr<Timer>& timer, TimePoint firedFor,
                                                             std::shared_ptr<Timer::Callback>& released) {
    Timer::Impl& t = timer->impl();
    std::shared_ptr<Timer> loopsReference;
    if (t.state == Timer::Impl::State::Firing) {  // not moved, disarmed or ended by its callback
        if (t.repeats && t.loop == this) {
            t.fireDate = t.nextRepeatAfter(firedFor, clock.now());
            insertTimerLocked(timer);
        } else {
            loopsReference = removeTimerLocked(t);
            t.end();
            t.loop = nullptr;
            released = std::move(t.callback);
        }
    }
    t.endFiring();
    return loopsReference;
}

void RunLoop::Impl::performSourceLocked(MutexLock& lock, Agenda::iterator it) {
    std::shared_ptr<RunLoopSource> source = std::move(it->second.source);
    RunLoopSource::Impl& s = source->impl();
    agenda.erase(it);
    // One perform answers the signal in every loop the source is in.
    Trash trash;
    for (auto& registration : s.registrations) {
        if (!registration.inAgenda) continue;
        registration.inAgenda = false;
        auto other = registration.loop->agenda.find(registration.key);
        if (other != registration.loop->agenda.end()) {
            trash.sources.push_back(std::move(other->second.source));
            registration.loop->agenda.erase(other);
        }
    }
    s.signalled = false;
    const bool perform = s.valid && s.perform;
    lock.unlock();
    trash = {};
    if (perform) s.perform();
    source.reset();
    lock.lock();
}

void RunLoop::Impl::runBlockLocked(MutexLock& lock, Agenda::iterator it) {
    std::function<void()> block = std::move(it->second.block);
    agenda.erase(it);
    lock.unlock();
    block();
    block = nullptr;
    lock.lock();
}

TimePoint RunLoop::Impl::nextDueLocked(unsigned mode) const {
    for (const auto& [key, item] : agenda)
        if (matches(item, mode)) return key.due;
    return kDistantFuture;
}

void RunLoop::Impl::idleLocked(MutexLock& lock, unsigned mode, TimePoint deadline) {
    const TimePoint until = std::min(nextDueLocked(mode), deadline);
    if (until == kDistantFuture) wake.wait(lock.native());
    else wake.waitUntil(lock.native(), until);
}

void RunLoop::Impl::checkRun(RunLoopMode mode) const {
    if (mode == RunLoopMode::Common) throw std::invalid_argument("a run loop cannot run in the common modes");
    if (std::this_thread::get_id() != owner) throw std::logic_error("a run loop runs only on its own thread");
}

namespace {
// Held while the main loop is made or let go, so that two first callers make one loop.
Mutex mainMutex;
std::atomic<RunLoop*> mainLoop{nullptr};
std::atomic<std::thread::id> mainThread{};
thread_local std::unique_ptr<RunLoop> threadLoop;
}  // namespace

RunLoop::RunLoop() : impl_(std::make_unique<Impl>()) {}
RunLoop::~RunLoop() = default;

RunLoop& RunLoop::main() {
    RunLoop* loop = mainLoop.load(std::memory_order_acquire);
    if (!loop) {
        MutexLock lock(mainMutex);
        loop = mainLoop.load(std::memory_order_acquire);
        if (!loop) {
            // The first thread to ask becomes the main thread; its own loop, if it has one,
            // becomes the main loop.
            loop = threadLoop ? threadLoop.release() : new RunLoop();
            mainThread.store(std::this_thread::get_id());
            mainLoop.store(loop, std::memory_order_release);
        }
    }
    if (&loop->impl().clock != &Clock::current())
        throw std::logic_error(
            "RunLoop::main() runs on another clock than the current one; call "
            "RunLoop::resetMain() between sessions");
    return *loop;
}

RunLoop& RunLoop::current() {
    RunLoop* loop = mainLoop.load(std::memory_order_acquire);
    if (loop && loop->impl().owner == std::this_thread::get_id()) return *loop;
    if (!threadLoop) threadLoop.reset(new RunLoop());
    return *threadLoop;
}

void RunLoop::resetMain() {
    RunLoop* loop;
    {
        MutexLock lock(mainMutex);
        loop = mainLoop.exchange(nullptr);
        mainThread.store(std::thread::id{});
    }
    delete loop;
}

namespace detail {

bool isMainRunLoopThread() {
    return mainLoop.load(std::memory_order_acquire) && mainThread.load() == std::this_thread::get_id();
}

bool hasMainRunLoop() { return mainLoop.load(std::memory_order_acquire) != nullptr; }

void destroyCurrentThreadRunLoop() { threadLoop.reset(); }

void forgetRunLoopsOn(Clock& clock) {
    RunLoop* loop = mainLoop.load(std::memory_order_acquire);
    if (loop && &loop->impl().clock == &clock) RunLoop::resetMain();
    if (threadLoop && &threadLoop->impl().clock == &clock) threadLoop.reset();
}

}  // namespace detail

Clock& RunLoop::clock() const { return impl_->clock; }

void RunLoop::addTimer(const std::shared_ptr<Timer>& timer, RunLoopMode mode) {
    if (!timer) return;
    MutexLock lock(loopMutex());
    Timer::Impl& t = timer->impl();
    if (!t.isValid()) return;
    if (t.loop && t.loop != impl_.get()) throw std::logic_error("the timer is already scheduled on another run loop");
    if (t.clock != &impl_->clock) {
        // Made on another clock (before the session's was installed, or on an earlier one): it
        // fires as long after now, on this loop's clock, as it was to fire after its making.
        const TimePoint now = impl_->clock.now();
        t.fireDate = now + (t.fireDate - t.madeAt);
        t.madeAt = now;
        t.clock = &impl_->clock;
    }
    t.loop = impl_.get();
    t.modes |= modeBits(mode);
    using State = Timer::Impl::State;
    if (t.state == State::FiringDisarmed) t.state = State::Firing;  // re-armed or retired after its callback
    if (t.state == State::Unarmed || t.state == State::Disarmed) impl_->insertTimerLocked(timer);
    else impl_->wakeLocked();
}

void RunLoop::addSource(const std::shared_ptr<RunLoopSource>& source, RunLoopMode mode) {
    if (!source) return;
    MutexLock lock(loopMutex());
    RunLoopSource::Impl& s = source->impl();
    if (!s.valid) return;
    auto* registration = s.registrationFor(impl_.get());
    if (!registration) {
        s.registrations.push_back({impl_.get(), 0u, false, {}});
        registration = &s.registrations.back();
        impl_->sources[&s] = source;
    }
    registration->modes |= modeBits(mode);
    if (s.signalled && !registration->inAgenda) impl_->insertSignalLocked(*registration, source);
    else impl_->wakeLocked();
}

void RunLoop::removeSource(const std::shared_ptr<RunLoopSource>& source, RunLoopMode mode) {
    if (!source) return;
    Trash trash;
    MutexLock lock(loopMutex());
    RunLoopSource::Impl& s = source->impl();
    auto* registration = s.registrationFor(impl_.get());
    if (!registration) return;
    registration->modes &= ~modeBits(mode);
    if (registration->modes == 0) impl_->removeRegistrationLocked(s, trash);
}

void RunLoop::addObserver(const std::shared_ptr<RunLoopObserver>& observer, RunLoopMode mode) {
    if (!observer) return;
    MutexLock lock(loopMutex());
    RunLoopObserver::Impl& o = observer->impl();
    if (!o.valid) return;
    if (o.loop && o.loop != impl_.get()) throw std::logic_error("the observer is already on another run loop");
    o.loop = impl_.get();
    if (o.scheduled.load(std::memory_order_relaxed)) impl_->observersScheduled.store(true);
    if (Impl::ObserverEntry* entry = impl_->observerEntryLocked(o)) {
        entry->modes |= modeBits(mode);
        return;
    }
    impl_->observers.push_back({observer, modeBits(mode)});
}

void RunLoop::removeObserver(const std::shared_ptr<RunLoopObserver>& observer, RunLoopMode mode) {
    if (!observer) return;
    Trash trash;
    MutexLock lock(loopMutex());
    RunLoopObserver::Impl& o = observer->impl();
    Impl::ObserverEntry* entry = impl_->observerEntryLocked(o);
    if (!entry) return;
    entry->modes &= ~modeBits(mode);
    impl_->observerChanges.fetch_add(1, std::memory_order_release);
    if (entry->modes != 0) return;
    o.loop = nullptr;
    impl_->dropRemovedObserversLocked(trash);
}

void RunLoop::perform(std::function<void()> block) {
    if (!block) return;
    MutexLock lock(loopMutex());
    impl_->agenda.emplace(impl_->keyAt(impl_->clock.now()), Impl::Item{std::move(block), {}, {}});
    impl_->wakeLocked();
}

void RunLoop::performAt(TimePoint when, std::function<void()> block) {
    if (!block) return;
    MutexLock lock(loopMutex());
    impl_->agenda.emplace(impl_->keyAt(sanitized(when, impl_->clock)), Impl::Item{std::move(block), {}, {}});
    impl_->wakeLocked();
}

RunLoop::RunResult RunLoop::runUntil(TimePoint deadline, RunLoopMode mode) {
    impl_->checkRun(mode);
    Impl::Frame frame{mode};
    FrameScope scope(*impl_, frame);
    MutexLock lock(loopMutex());
    for (;;) {
        impl_->endPassLocked(lock, modeBits(mode), impl_->passLocked(lock, frame) > 0);
        if (frame.stopRequested) return RunResult::Stopped;
        if (!(impl_->clock.now() < deadline)) return RunResult::TimedOut;
        impl_->idleLocked(lock, modeBits(mode), deadline);
        if (frame.stopRequested) return RunResult::Stopped;
    }
}

RunLoop::RunResult RunLoop::runFor(TimeInterval interval, RunLoopMode mode) {
    if (std::isnan(interval) || interval < 0) interval = 0;
    return runUntil(impl_->clock.now() + interval, mode);
}

RunLoop::RunResult RunLoop::runOnce(RunLoopMode mode, TimePoint deadline) {
    impl_->checkRun(mode);
    Impl::Frame frame{mode};
    FrameScope scope(*impl_, frame);
    MutexLock lock(loopMutex());
    for (;;) {
        const int handled = impl_->passLocked(lock, frame);
        impl_->endPassLocked(lock, modeBits(mode), handled > 0);
        if (frame.stopRequested) return RunResult::Stopped;
        if (handled > 0) return RunResult::HandledSource;
        const bool expired = !(impl_->clock.now() < deadline);
        // Even an expired wait goes through the clock: it yields to the runnable participants.
        impl_->idleLocked(lock, modeBits(mode), deadline);
        if (frame.stopRequested) return RunResult::Stopped;
        if (expired) {
            const bool handledLate = impl_->passLocked(lock, frame) > 0;
            impl_->endPassLocked(lock, modeBits(mode), handledLate);
            if (handledLate) return RunResult::HandledSource;
            return frame.stopRequested ? RunResult::Stopped : RunResult::TimedOut;
        }
    }
}

void RunLoop::stop() {
    MutexLock lock(loopMutex());
    if (impl_->frames.empty()) return;
    impl_->frames.back()->stopRequested = true;
    impl_->wakeLocked();
}

RunLoopMode RunLoop::currentMode() const {
    MutexLock lock(loopMutex());
    return impl_->frames.empty() ? RunLoopMode::Default : impl_->frames.back()->mode;
}

bool RunLoop::isRunning() const {
    MutexLock lock(loopMutex());
    return !impl_->frames.empty();
}

}  // namespace platform
