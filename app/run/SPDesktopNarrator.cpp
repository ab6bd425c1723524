#include "app/run/SPDesktopNarrator.h"

#include "platform/access/AXAttributeValue.h"
#include "platform/access/AXElement.h"
#include "platform/access/AXNames.h"
#include "platform/foundation/Workspace.h"
#include "platform/sim/SimKeyNames.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/WindowServer.h"

namespace {

using platform::Event;
using platform::EventType;
using platform::Point;
using platform::TimePoint;

// How long describing what lies under a click may wait for its application.
constexpr platform::TimeInterval kDescribeTimeout = 0.5;

bool isDrag(EventType type) {
    return type == platform::kEventLeftMouseDragged || type == platform::kEventRightMouseDragged ||
           type == platform::kEventOtherMouseDragged;
}

std::string buttonName(int64_t button) {
    return button == 0 ? "" : button == 1 ? "right " : "button " + std::to_string(button) + " ";
}

// "Double-Click at (249, 221) with Shift".
std::string clickAt(const std::string& name, Point location, platform::EventFlags flags) {
    const std::string modifiers = platform::sim::SimKeyNames::modifierNames(flags);
    return (name.empty() ? "" : name + " ") + "at " + platform::sim::SimTranscript::place(location) +
           (modifiers.empty() ? "" : " with " + modifiers);
}

std::string stringAttribute(const platform::AXElement& element, const char* name) {
    const platform::AXResult<platform::AXAttributeValue> value = element.attributeValue(name);
    const std::string* text = value.ok() ? value.value().asString() : nullptr;
    return text ? *text : std::string();
}

// A label as the transcript quotes it: a text area's whole text would fill the screen, so at most
// kLabelCharacters characters (whole UTF-8 sequences), then "…".
constexpr size_t kLabelCharacters = 40;
std::string quotedInPart(const std::string& label) {
    size_t characters = 0;
    for (size_t at = 0; at < label.size(); ++at) {
        if ((static_cast<unsigned char>(label[at]) & 0xC0) == 0x80) continue;
        if (++characters > kLabelCharacters) return "\"" + label.substr(0, at) + "…\"";
    }
    return "\"" + label + "\"";
}

TimePoint now() { return platform::Clock::current().now(); }

}  // namespace

SPDesktopNarrator::SPDesktopNarrator(std::ostream& out, platform::ProcessID ownPid, TimePoint origin)
    : out_(out), ownPid_(ownPid), format_(origin), thread_("narrator", [this] { run(); }) {}

SPDesktopNarrator::~SPDesktopNarrator() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
        arrived_.notifyAll();
    }
    thread_.join();
}

void SPDesktopNarrator::push(Item item) {
    std::lock_guard lock(mutex_);
    items_.push_back(std::move(item));
    arrived_.notifyAll();
}

void SPDesktopNarrator::line(std::string kind, std::string text) {
    push(Item{now(), std::move(kind), std::move(text), nullptr});
}

void SPDesktopNarrator::willPost(std::string clickName) { push(Item{now(), "name", std::move(clickName), nullptr}); }

void SPDesktopNarrator::delivered(const platform::EventRef& event) {
    if (!event || event->integerValueField(platform::kEventSourceUnixProcessID) != ownPid_) return;
    const EventType type = event->type();
    if (!platform::isMouseDownType(type) && !platform::isMouseUpType(type) && !isDrag(type)) return;
    push(Item{now(), "", "", event});
}

void SPDesktopNarrator::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        if (items_.empty()) {
            if (ending_) break;
            // An open press is told once it has settled.
            const TimePoint deadline =
                pending_ && !pending_->announced ? pending_->lastEvent + kSettled : platform::kDistantFuture;
            if (!arrived_.waitUntil(lock, deadline) && items_.empty()) {
                lock.unlock();
                tellPending(false);
                lock.lock();
            }
            continue;
        }
        Item item = std::move(items_.front());
        items_.pop_front();
        lock.unlock();
        handle(item);
        lock.lock();
    }
    lock.unlock();
    tellPending(true);
}

void SPDesktopNarrator::handle(const Item& item) {
    if (item.kind == "name") {
        nextName_ = item.text;
        return;
    }
    if (!item.kind.empty()) {
        tellPending(false);
        write(item.time, item.kind, item.text);
        return;
    }
    const Event& event = *item.event;
    const EventType type = event.type();
    if (platform::isMouseDownType(type)) return pressed(event, item.time);
    if (platform::isMouseUpType(type)) return releasedButton(event, item.time);
    if (pending_ && !pending_->released) pending_->moved = true;
}

void SPDesktopNarrator::pressed(const Event& event, TimePoint time) {
    const int64_t button = event.integerValueField(platform::kMouseEventButtonNumber);
    const int64_t clickState = event.integerValueField(platform::kMouseEventClickState);
    if (pending_ && pending_->released && pending_->button == button && pending_->location == event.location() &&
        clickState == pending_->count + 1) {
        ++pending_->count;
        pending_->released = false;
        pending_->lastEvent = time;
        return;
    }
    tellPending(true);
    pending_ =
        Press{time, time, button, event.location(), describe(event.location()), std::move(nextName_), event.flags()};
    nextName_.clear();
}

void SPDesktopNarrator::releasedButton(const Event& event, TimePoint time) {
    const int64_t button = event.integerValueField(platform::kMouseEventButtonNumber);
    if (pending_ && !pending_->released && pending_->button == button && !pending_->moved && !pending_->announced &&
        pending_->location == event.location()) {
        pending_->released = true;
        pending_->lastEvent = time;
        return;
    }
    const bool dropping = pending_ && !pending_->released;
    if (dropping && !pending_->announced) announce(*pending_);
    write(time, "drop",
          clickAt(dropping ? pending_->name : "", event.location(), event.flags()) + " on " +
              describe(event.location()) + " (" + buttonName(button) + "release)");
    if (dropping) pending_.reset();
}

void SPDesktopNarrator::announce(Press& press) {
    press.announced = true;
    write(press.time, "press",
          clickAt(press.name, press.location, press.flags) + " on " + press.target + " (" + buttonName(press.button) +
              "press)");
}

void SPDesktopNarrator::tellPending(bool whateverItsAge) {
    if (!pending_) return;
    if (!pending_->released) {
        // Still held: told as a press once it has settled; its release is a drop.
        if (!pending_->announced && (whateverItsAge || now() - pending_->lastEvent >= kSettled)) announce(*pending_);
        return;
    }
    if (!whateverItsAge && now() - pending_->lastEvent < kSettled) return;
    const Press& p = *pending_;
    const std::string pairs = p.count == 1 ? "press+release" : "press+release x" + std::to_string(p.count);
    write(p.time, "click",
          clickAt(p.name, p.location, p.flags) + " on " + p.target + " (" + buttonName(p.button) + pairs + ")");
    pending_.reset();
}

void SPDesktopNarrator::write(TimePoint time, const std::string& kind, const std::string& text) {
    out_ << format_.format({time, kind, text}) << std::endl;
}

std::string SPDesktopNarrator::describe(Point location) const {
    // The program's own status item and windows have no accessible interface, and lie over other
    // applications' windows: the window server knows what is in front.
    platform::Workspace* workspace = platform::Workspace::slot().get();
    const auto own = workspace ? workspace->runningApplication(ownPid_) : std::nullopt;
    const std::string ownName = own ? own->localizedName : "the program";
    if (platform::StatusBar::system().itemAt(location)) return "the status item of " + ownName;
    if (const platform::WindowServer* server = platform::WindowServer::sharedIfAny()) {
        const std::optional<platform::WindowInfo> window =
            server->windowAtPoint(platform::ScreenList::screenPointOfFlipped(location));
        if (window && window->ownerPid == ownPid_) return "a window of " + ownName;
    }
    const platform::AXElement desktop = platform::AXElement::systemWide().withMessagingTimeout(kDescribeTimeout);
    const platform::AXResult<platform::AXElement> found =
        desktop.elementAtPosition(static_cast<float>(location.x), static_cast<float>(location.y));
    if (!found.ok() || found.value().isNull()) return "the desktop";
    const platform::AXElement element = found.value().withMessagingTimeout(kDescribeTimeout);
    std::string role = stringAttribute(element, platform::ax::kRole);
    std::string label;
    for (const char* name : {platform::ax::kTitle, platform::ax::kValue, "AXDescription"}) {
        label = stringAttribute(element, name);
        if (!label.empty()) break;
    }
    std::string application = "no application";
    if (const platform::AXResult<platform::ProcessID> pid = element.pid(); pid.ok() && workspace)
        if (const auto app = workspace->runningApplication(pid.value())) application = app->localizedName;
    return (role.empty() ? std::string("an element") : role) + (label.empty() ? "" : " " + quotedInPart(label)) +
           " in " + application;
}
