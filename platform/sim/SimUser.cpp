#include "platform/sim/SimUser.h"

#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/SimEventPipeline.h"
#include "platform/ui/StatusBar.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace platform::sim {

namespace {

EventType buttonEventType(int64_t button, bool down) {
    if (button == 0) return down ? kEventLeftMouseDown : kEventLeftMouseUp;
    if (button == 1) return down ? kEventRightMouseDown : kEventRightMouseUp;
    return down ? kEventOtherMouseDown : kEventOtherMouseUp;
}

}  // namespace

void SimUser::send(EventRef event) {
    pipeline_.postFromHardware(std::move(event));
    settle();
}

void SimUser::settle() {
    RunLoop& loop = RunLoop::main();
    while (loop.runOnce(RunLoopMode::Default, Clock::current().now()) == RunLoop::RunResult::HandledSource) {
    }
}

void SimUser::moveTo(Point location) {
    EventType type = kEventMouseMoved;
    int64_t button = 0;
    if (!buttonsHeld_.empty()) {
        button = *buttonsHeld_.begin();
        type = button == 0 ? kEventLeftMouseDragged : button == 1 ? kEventRightMouseDragged : kEventOtherMouseDragged;
    }
    send(Event::makeMouse(nullptr, type, location, button));
}

void SimUser::pressOrRelease(int64_t button, bool down) {
    if (down) {
        buttonsHeld_.insert(button);
    } else {
        buttonsHeld_.erase(button);
    }
    EventRef event = Event::makeMouse(nullptr, buttonEventType(button, down), pipeline_.pointerLocation(), button);
    event->setIntegerValueField(kMouseEventClickState, 1);
    if (down) event->setDoubleValueField(kMouseEventPressure, 1.0);
    send(std::move(event));
}

void SimUser::press(int64_t button) { pressOrRelease(button, true); }
void SimUser::release(int64_t button) { pressOrRelease(button, false); }

void SimUser::click(int64_t button) {
    press(button);
    release(button);
}

void SimUser::keyDown(uint16_t keyCode) { send(Event::makeKeyboard(nullptr, keyCode, true)); }
void SimUser::keyUp(uint16_t keyCode) { send(Event::makeKeyboard(nullptr, keyCode, false)); }

void SimUser::typeKey(uint16_t keyCode) {
    keyDown(keyCode);
    keyUp(keyCode);
}

uint16_t SimUser::keyCodeOfModifier(EventFlags flag) {
    switch (flag) {
        case kEventFlagMaskShift: return kKeyCodeShift;
        case kEventFlagMaskControl: return kKeyCodeControl;
        case kEventFlagMaskAlternate: return kKeyCodeOption;
        case kEventFlagMaskCommand: return kKeyCodeCommand;
        case kEventFlagMaskSecondaryFn: return kKeyCodeFunction;
        default: throw std::invalid_argument("not a modifier key flag: " + std::to_string(flag));
    }
}

void SimUser::holdModifier(EventFlags flag) { keyDown(keyCodeOfModifier(flag)); }
void SimUser::releaseModifier(EventFlags flag) { keyUp(keyCodeOfModifier(flag)); }

void SimUser::scroll(int32_t lines) { send(Event::makeScrollWheel(nullptr, lines)); }

void SimUser::tabletProximity(bool entering) {
    EventRef event = Event::make(nullptr);
    event->setType(kEventTabletProximity);
    event->setIntegerValueField(kTabletProximityEventEnterProximity, entering ? 1 : 0);
    send(std::move(event));
}

void SimUser::gesture(std::vector<Touch> touches) {
    EventRef event = Event::make(nullptr);
    event->setType(kEventGesture);
    event->setTouches(std::move(touches));
    send(std::move(event));
}

void SimUser::clickStatusItem(size_t index, int64_t button, EventFlags modifiers) {
    const auto items = StatusBar::system().items();
    if (index >= items.size()) throw std::out_of_range("no status item " + std::to_string(index));
    const Rect frame = items[index]->frame();
    const double screenHeight = StatusBar::menuBarFrame().maxY();
    std::vector<EventFlags> held;
    for (EventFlags flag : {kEventFlagMaskShift, kEventFlagMaskControl, kEventFlagMaskAlternate, kEventFlagMaskCommand,
                            kEventFlagMaskSecondaryFn})
        if (modifiers & flag) held.push_back(flag);
    moveTo(Point{frame.midX(), screenHeight - frame.midY()});
    for (EventFlags flag : held) holdModifier(flag);
    click(button);
    for (EventFlags flag : held) releaseModifier(flag);
}

SimUser::Stretch SimUser::stretch(Point from, Point to, double pointsPerSecond) {
    const double duration = std::hypot(to.x - from.x, to.y - from.y) / pointsPerSecond;
    return {duration, std::max(1.0, std::ceil(duration / kSampleInterval))};
}

void SimUser::moveAlong(const std::vector<Point>& path, double pointsPerSecond) {
    if (!(pointsPerSecond > 0)) throw std::invalid_argument("speed must be positive");
    for (const Point& target : path) {
        const Point from = pipeline_.pointerLocation();
        const Stretch move = stretch(from, target, pointsPerSecond);
        if (!(move.samples <= kMaxSamples)) throw std::invalid_argument("a move too long to play");
        const auto steps = static_cast<int64_t>(move.samples);
        for (int64_t i = 1; i <= steps; ++i) {
            rest(move.duration / static_cast<double>(steps));
            const double f = static_cast<double>(i) / static_cast<double>(steps);
            moveTo(Point{from.x + (target.x - from.x) * f, from.y + (target.y - from.y) * f});
        }
    }
}

void SimUser::rest(TimeInterval seconds) {
    // The virtual clock takes an endless deadline as "wait for ever": with every thread waiting,
    // time would never move again.
    if (!std::isfinite(seconds)) throw std::invalid_argument("a rest must end");
    RunLoop::main().runUntil(Clock::current().now() + seconds);
}

void SimUser::tapModifier(EventFlags flag, TimeInterval holdFor) {
    holdModifier(flag);
    rest(holdFor);
    releaseModifier(flag);
}

}  // namespace platform::sim
