#include "platform/sim/SimUser.h"

#include "platform/foundation/RunLoop.h"
#include "platform/sim/SimEventPipeline.h"
#include "platform/ui/StatusBar.h"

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
    while (loop.runOnce(RunLoopMode::Default, Clock::current().now()) ==
           RunLoop::RunResult::HandledSource) {
    }
}

void SimUser::moveTo(Point location) {
    EventType type = kEventMouseMoved;
    int64_t button = 0;
    if (!buttonsHeld_.empty()) {
        button = *buttonsHeld_.begin();
        type = button == 0   ? kEventLeftMouseDragged
               : button == 1 ? kEventRightMouseDragged
                             : kEventOtherMouseDragged;
    }
    send(Event::makeMouse(nullptr, type, location, button));
}

void SimUser::pressOrRelease(int64_t button, bool down) {
    if (down) {
        buttonsHeld_.insert(button);
    } else {
        buttonsHeld_.erase(button);
    }
    EventRef event =
        Event::makeMouse(nullptr, buttonEventType(button, down), pipeline_.pointerLocation(), button);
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
    for (EventFlags flag : {kEventFlagMaskShift, kEventFlagMaskControl, kEventFlagMaskAlternate,
                            kEventFlagMaskCommand, kEventFlagMaskSecondaryFn})
        if (modifiers & flag) held.push_back(flag);
    moveTo(Point{frame.midX(), screenHeight - frame.midY()});
    for (EventFlags flag : held) holdModifier(flag);
    click(button);
    for (EventFlags flag : held) releaseModifier(flag);
}

void SimUser::moveAlong(const std::vector<Point>& path, double pointsPerSecond) {
    if (!(pointsPerSecond > 0)) throw std::invalid_argument("speed must be positive");
    for (const Point& target : path) {
        const Point from = pipeline_.pointerLocation();
        const double distance = std::hypot(target.x - from.x, target.y - from.y);
        const double duration = distance / pointsPerSecond;
        const int steps = std::max(1, static_cast<int>(std::ceil(duration / kSampleInterval)));
        for (int i = 1; i <= steps; ++i) {
            rest(duration / steps);
            const double f = static_cast<double>(i) / steps;
            moveTo(Point{from.x + (target.x - from.x) * f, from.y + (target.y - from.y) * f});
        }
    }
}

void SimUser::rest(TimeInterval seconds) {
    RunLoop::main().runUntil(Clock::current().now() + seconds);
}

void SimUser::tapModifier(EventFlags flag, TimeInterval holdFor) {
    holdModifier(flag);
    rest(holdFor);
    releaseModifier(flag);
}

}  // namespace platform::sim
