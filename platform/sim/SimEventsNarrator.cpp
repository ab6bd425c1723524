#include "platform/sim/SimEventsNarrator.h"

#include "platform/sim/Session.h"
#include "platform/sim/SimKeyNames.h"
#include "platform/sim/SimTranscript.h"

namespace platform::sim {

namespace {

bool isMove(EventType type) {
    return type == kEventMouseMoved || type == kEventLeftMouseDragged || type == kEventRightMouseDragged ||
           type == kEventOtherMouseDragged;
}

std::string buttonName(int64_t button) {
    return button == 0 ? "left" : button == 1 ? "right" : "button " + std::to_string(button);
}

// Consecutive moves of one kind, with the same flags and from the same poster, make one line.
bool continuesRun(const SimReceivedEvent& last, const SimReceivedEvent& next) {
    return next.type == last.type && next.flags == last.flags && next.poster == last.poster &&
           next.userData == last.userData && next.button == last.button;
}

}  // namespace

SimEventsNarrator::SimEventsNarrator(Session& session, SimTranscript& transcript, uint64_t ownEventMarker)
    : session_(session), transcript_(transcript), marker_(ownEventMarker) {
    // Only what arrives from now on is told.
    for (const RunningApplication& app : session_.workspace().runningApplications())
        if (Application* application = session_.workspace().application(app.pid))
            told_[app.pid].number = application->received().count();
    deliveries_ = session_.events().observeDeliveries([this](ProcessID pid, const EventRef&) { received(pid); });
}

SimEventsNarrator::~SimEventsNarrator() = default;

std::string SimEventsNarrator::applicationName(ProcessID pid) const {
    Application* app = session_.workspace().application(pid);
    return app ? app->name() : "process " + std::to_string(pid);
}

void SimEventsNarrator::received(ProcessID pid) {
    Application* application = session_.workspace().application(pid);
    if (!application) return;
    MutexLock lock(mutex_);
    Told& told = told_[pid];
    for (const SimReceivedEvent& event : application->received().since(told.number)) tellLocked(pid, told, event);
}

void SimEventsNarrator::tellLocked(ProcessID pid, Told& told, const SimReceivedEvent& event) {
    told.number = event.number;
    if (isMove(event.type)) {
        if (told.moves && continuesRun(told.moves->last, event)) {
            told.moves->last = event;
            ++told.moves->count;
            return;
        }
        writeRunLocked(pid, told);
        told.moves = Run{event, 1};
        return;
    }
    writeRunLocked(pid, told);
    writeLocked(pid, event, describe(event, marker_, applicationName(event.poster)), told);
}

void SimEventsNarrator::writeRunLocked(ProcessID pid, Told& told) {
    if (!told.moves) return;
    const Run run = *told.moves;
    told.moves.reset();
    std::string text = describe(run.last, marker_, applicationName(run.last.poster));
    if (run.count > 1) text += " (" + std::to_string(run.count) + " events)";
    writeLocked(pid, run.last, text, told);
}

void SimEventsNarrator::writeLocked(ProcessID pid, const SimReceivedEvent& event, const std::string& text, Told& told) {
    const bool changed = event.buttonsHeld != told.buttonsHeld || event.modifiersHeld != told.modifiersHeld;
    told.buttonsHeld = event.buttonsHeld;
    told.modifiersHeld = event.modifiersHeld;
    transcript_.add(event.time, applicationName(pid), changed ? text + "; holds " + belief(event) : text);
}

void SimEventsNarrator::flush() {
    MutexLock lock(mutex_);
    for (auto& [pid, told] : told_) writeRunLocked(pid, told);
}

std::string SimEventsNarrator::describe(const SimReceivedEvent& event, uint64_t ownEventMarker,
                                        const std::string& posterName) {
    std::string text;
    const std::string at = " at " + SimTranscript::place(event.location);
    switch (event.type) {
        case kEventLeftMouseDown:
        case kEventRightMouseDown:
        case kEventOtherMouseDown:
            text = buttonName(event.button) + " down" + at + ", click " + std::to_string(event.clickState);
            break;
        case kEventLeftMouseUp:
        case kEventRightMouseUp:
        case kEventOtherMouseUp:
            text = buttonName(event.button) + " up" + at + ", click " + std::to_string(event.clickState);
            break;
        case kEventMouseMoved: text = "moved to " + SimTranscript::place(event.location); break;
        case kEventFlagsChanged: {
            const std::string names = SimKeyNames::modifierNames(event.flags & SimReceivedEvents::kBelievedModifiers);
            text = "modifiers " + (names.empty() ? std::string("none") : names);
            break;
        }
        case kEventKeyDown:
        case kEventKeyUp:
            text = std::string("key ") + (event.type == kEventKeyDown ? "down " : "up ") +
                   SimKeyNames::keyName(event.keyCode);
            break;
        default: text = buttonName(event.button) + " dragged to " + SimTranscript::place(event.location); break;
    }
    if (event.type != kEventFlagsChanged) {
        const std::string names = SimKeyNames::modifierNames(event.flags & SimReceivedEvents::kBelievedModifiers);
        if (!names.empty()) text += ", with " + names;
    }
    if (event.carries(ownEventMarker)) text += ", own";
    else if (event.poster != 0) text += ", from " + posterName;
    return text;
}

std::string SimEventsNarrator::belief(const SimReceivedEvent& event) {
    std::string text;
    for (int64_t button : event.buttonsHeld) text += (text.empty() ? "" : ", ") + buttonName(button);
    const std::string names = SimKeyNames::modifierNames(event.modifiersHeld);
    if (!names.empty()) text += (text.empty() ? "" : ", ") + names;
    return text.empty() ? "nothing" : text;
}

}  // namespace platform::sim
