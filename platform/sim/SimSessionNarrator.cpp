#include "platform/sim/SimSessionNarrator.h"

#include "platform/access/AXNames.h"
#include "platform/sim/Session.h"
#include "platform/sim/SimKeyNames.h"
#include "platform/ui/ScreenList.h"
#include "platform/ui/StatusBar.h"

#include <cmath>
#include <cstdio>

namespace platform::sim {

namespace {

bool isDown(EventType type) {
    return type == kEventLeftMouseDown || type == kEventRightMouseDown || type == kEventOtherMouseDown;
}
bool isUp(EventType type) {
    return type == kEventLeftMouseUp || type == kEventRightMouseUp || type == kEventOtherMouseUp;
}
bool isDrag(EventType type) {
    return type == kEventLeftMouseDragged || type == kEventRightMouseDragged || type == kEventOtherMouseDragged;
}

std::string at(Point p) { return SimTranscript::place(p); }

std::string buttonName(int64_t button) {
    return button == 0 ? "" : button == 1 ? "right " : "button " + std::to_string(button) + " ";
}

// "Double-Click at (249, 221) with Shift": the click's name when the program told it.
std::string clickAt(const std::string& name, Point location, EventFlags flags) {
    const std::string modifiers = SimKeyNames::modifierNames(flags);
    return (name.empty() ? "" : name + " ") + "at " + at(location) + (modifiers.empty() ? "" : " with " + modifiers);
}

std::string quotedLabel(const SimElement& element) {
    for (std::string_view name : {ax::kTitle, ax::kValue, "AXDescription"}) {
        std::optional<AXAttributeValue> value = element.attribute(name);
        if (const std::string* text = value ? value->asString() : nullptr; text && !text->empty())
            return " \"" + *text + "\"";
    }
    return "";
}

double now() { return Clock::current().now(); }

}  // namespace

SimSessionNarrator::SimSessionNarrator(Session& session, SimTranscript& transcript)
    : session_(session),
      transcript_(transcript),
      soundsTold_(session.sounds().played().total()),
      menusTold_(session.answers().shownMenus().total()),
      alertsTold_(session.answers().shownAlerts().total()),
      urlsTold_(session.workspace().openedURLs().total()),
      openPanelsTold_(session.answers().shownOpenPanels().total()),
      promptsTold_(session.accessibility().trustPromptCount()),
      loginItemsTold_(session.loginItems().items()),
      settings_(session.defaults()) {
    deliveries_ = session_.events().observeDeliveries([this](ProcessID pid, const EventRef& event) {
        delivered(Delivery{pid, event});
    });
    settingsListener_ = session_.defaults().addChangeListener([this](const std::string& key) { settingChanged(key); });
    // Clicking is off until the setting says otherwise.
    const bool clicking = session_.defaults().boolForKey("AutoClickOn");
    settings_.told("AutoClickOn", Value(clicking));
    transcript_.add(now(), "clicking", clicking ? "on" : "off");
}

SimSessionNarrator::~SimSessionNarrator() = default;

void SimSessionNarrator::narrateReceivedEvents(uint64_t ownEventMarker) {
    if (!receivedEvents_) receivedEvents_ = std::make_unique<SimEventsNarrator>(session_, transcript_, ownEventMarker);
}

void SimSessionNarrator::willPost(std::string clickName) {
    MutexLock lock(mutex_);
    nextName_ = std::move(clickName);
}

std::string SimSessionNarrator::applicationName(ProcessID pid) const {
    Application* app = session_.workspace().application(pid);
    return app ? app->name() : "no application";
}

std::string SimSessionNarrator::describe(Point location) const {
    // The program's status item and windows (its preferences, its guide, its panels) have no
    // interface tree here, and may lie over another application's window: ask the window server
    // first, which knows what is in front.
    const ProcessID own = session_.ownApplication().pid();
    if (StatusBar::system().itemAt(location)) return "the status item of " + applicationName(own);
    const std::optional<WindowInfo> window =
        session_.windowServer().windowAtPoint(ScreenList::screenPointOfFlipped(location));
    if (window && window->ownerPid == own) return "a window of " + applicationName(own);
    const SimElement* element = session_.accessibility().elementAt(location);
    if (!element) return "the desktop";
    std::optional<AXAttributeValue> role = element->attribute(ax::kRole);
    const std::string* roleName = role ? role->asString() : nullptr;
    return (roleName ? *roleName : std::string("an element")) + quotedLabel(*element) + " in " +
           element->application().process().name();
}

void SimSessionNarrator::delivered(const Delivery& delivery) {
    const Event& event = *delivery.event;
    if (event.integerValueField(kEventSourceUnixProcessID) != session_.ownApplication().pid()) return;
    const EventType type = event.type();
    if (isDown(type)) return pressed(event);
    if (isUp(type)) return releasedButton(event);
    if (isDrag(type)) {
        MutexLock lock(mutex_);
        if (pending_ && !pending_->released) pending_->moved = true;
        return;
    }
    if (type == kEventKeyDown || type == kEventKeyUp) return key(delivery);
    MutexLock lock(mutex_);
    writePendingLocked();
    if (type == kEventScrollWheel)
        transcript_.add(now(), "scroll", "at " + at(event.location()) + " in " + applicationName(delivery.pid));
    else if (type == kEventFlagsChanged)
        transcript_.add(now(), "modifiers",
                        (event.flags() & kEventFlagMaskModifiers ? SimKeyNames::modifierPrefix(event.flags()) + " down"
                                                                 : std::string("none down")) +
                            " in " + applicationName(delivery.pid));
}

void SimSessionNarrator::pressed(const Event& event) {
    const int64_t button = event.integerValueField(kMouseEventButtonNumber);
    const int64_t clickState = event.integerValueField(kMouseEventClickState);
    std::string target = describe(event.location());
    MutexLock lock(mutex_);
    if (pending_ && pending_->released && pending_->button == button && pending_->location == event.location() &&
        clickState == pending_->count + 1) {
        ++pending_->count;
        pending_->released = false;
        pending_->lastEvent = now();
        return;
    }
    writePendingLocked();
    pending_ = Press{now(), now(), button, event.location(), std::move(target), std::move(nextName_), event.flags()};
    nextName_.clear();
}

void SimSessionNarrator::releasedButton(const Event& event) {
    const int64_t button = event.integerValueField(kMouseEventButtonNumber);
    MutexLock lock(mutex_);
    if (pending_ && !pending_->released && pending_->button == button && !pending_->moved && !pending_->announced &&
        pending_->location == event.location()) {
        pending_->released = true;
        pending_->lastEvent = now();
        return;
    }
    if (pending_ && !pending_->released && !pending_->announced) announceLocked(*pending_);
    std::string name = pending_ && !pending_->released ? pending_->name : std::string();
    transcript_.add(now(), "drop",
                    clickAt(name, event.location(), event.flags()) + " on " + describe(event.location()) + " (" +
                        buttonName(button) + "release)");
    if (pending_ && !pending_->released) pending_.reset();
}

void SimSessionNarrator::key(const Delivery& delivery) {
    const Event& event = *delivery.event;
    const auto code = static_cast<uint16_t>(event.integerValueField(kKeyboardEventKeycode));
    MutexLock lock(mutex_);
    writePendingLocked();
    transcript_.add(now(), "key",
                    SimKeyNames::modifierPrefix(event.flags()) + SimKeyNames::keyName(code) +
                        (event.type() == kEventKeyDown ? " down" : " up") + " to " + applicationName(delivery.pid));
}

void SimSessionNarrator::announceLocked(Press& press) {
    press.announced = true;
    transcript_.add(press.time, "press",
                    clickAt(press.name, press.location, press.flags) + " on " + press.target + " (" +
                        buttonName(press.button) + "press)");
}

void SimSessionNarrator::writePendingLocked() {
    if (!pending_) return;
    if (!pending_->released) {
        if (!pending_->announced) announceLocked(*pending_);
        return;  // still held: its release is a drop
    }
    const Press& p = *pending_;
    std::string pairs = p.count == 1 ? "press+release" : "press+release x" + std::to_string(p.count);
    transcript_.add(
        p.time, "click",
        clickAt(p.name, p.location, p.flags) + " on " + p.target + " (" + buttonName(p.button) + pairs + ")");
    pending_.reset();
}

void SimSessionNarrator::flush() { tellHeardSoFar(true); }

void SimSessionNarrator::flushAll() { tellHeardSoFar(false); }

void SimSessionNarrator::tellHeardSoFar(bool settledOnly) {
    {
        MutexLock lock(mutex_);
        if (!settledOnly || (pending_ && now() - pending_->lastEvent >= kSettled)) writePendingLocked();
    }
    if (receivedEvents_) receivedEvents_->flush();
    const BoundedHistory<PlayedSound> played = session_.sounds().played();
    for (const PlayedSound& sound : played.since(soundsTold_))
        transcript_.add(sound.time, "sound", SimTranscript::sound(sound.name, sound.volume));
    soundsTold_ = played.total();
    tellMenusAndAlerts();
    const BoundedHistory<SimWorkspace::OpenedURL> opened = session_.workspace().openedURLs();
    for (const SimWorkspace::OpenedURL& url : opened.since(urlsTold_))
        transcript_.add(now(), "opened", url.url + (url.bundleIdentifier.empty() ? "" : " in " + url.bundleIdentifier));
    urlsTold_ = opened.total();
    const size_t prompts = session_.accessibility().trustPromptCount();
    if (prompts > promptsTold_)
        transcript_.add(now(), "permission",
                        "the system asked the user for it (prompt " + std::to_string(prompts) + ")");
    promptsTold_ = prompts;
    std::vector<std::string> loginItems = session_.loginItems().items();
    if (loginItems != loginItemsTold_) {
        std::string list;
        for (const std::string& item : loginItems) list += (list.empty() ? "" : ", ") + item;
        transcript_.add(now(), "login items", list.empty() ? "none" : list);
        loginItemsTold_ = std::move(loginItems);
    }
}

// What the program showed its user to answer, and the answer it got.
void SimSessionNarrator::tellMenusAndAlerts() {
    const SimAnswers& answers = session_.answers();
    auto joined = [](const std::vector<std::string>& parts) {
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
        return text;
    };
    for (const SimAnswers::ShownMenu& menu : answers.shownMenus().since(menusTold_)) {
        const auto& choice = menu.response.choose;
        const std::string answer = !choice       ? " → dismissed"
                                   : menu.missed ? " → no item \"" + *choice + "\" to choose"
                                                 : " → chose \"" + *choice + "\"";
        transcript_.add(menu.time, "menu", joined(menu.items) + answer);
    }
    menusTold_ = answers.shownMenus().total();
    for (const SimAnswers::ShownAlert& alert : answers.shownAlerts().since(alertsTold_)) {
        const std::string pressed = alert.response.press     ? *alert.response.press
                                    : !alert.buttons.empty() ? alert.buttons.front()
                                                             : "OK";
        transcript_.add(
            alert.time, "alert",
            "\"" + alert.message + "\"" + (alert.informative.empty() ? "" : " " + alert.informative) +
                (alert.missed ? " → no button \"" + pressed + "\" to press" : " → pressed \"" + pressed + "\""));
    }
    alertsTold_ = answers.shownAlerts().total();
    for (const SimAnswers::ShownOpenPanel& panel : answers.shownOpenPanels().since(openPanelsTold_)) {
        const auto& chosen = panel.response.choose;
        transcript_.add(panel.time, "open panel",
                        "\"" + panel.prompt + "\"" + (chosen ? " → chose " + joined(*chosen) : " → cancelled"));
    }
    openPanelsTold_ = answers.shownOpenPanels().total();
}

void SimSessionNarrator::settingChanged(const std::string& key) {
    const std::optional<Value> value = settings_.changed(key);
    if (!value) return;
    if (key == "AutoClickOn") {
        transcript_.add(now(), "clicking", value->boolValue().value_or(false) ? "on" : "off");
        return;
    }
    transcript_.add(now(), "setting", key + " = " + value->description());
}

}  // namespace platform::sim
