#include "platform/sim/SimAccessibility.h"

#include "platform/access/AXNames.h"
#include "platform/sim/SimWorkspace.h"

#include <algorithm>
#include <stdexcept>

namespace platform::sim {

namespace {

AXAttributeValue stringArray(const std::vector<std::string>& strings) {
    AXAttributeValue::Array array(strings.begin(), strings.end());
    return AXAttributeValue(std::move(array));
}

template <class Map, class Key>
size_t countIn(const Map& counts, const Key& key) {
    auto it = counts.find(key);
    return it == counts.end() ? 0 : it->second;
}

}  // namespace

SimAccessibility::SimAccessibility(SimWorkspace& workspace, std::function<bool()> isTrusted)
    : workspace_(workspace), isTrusted_(std::move(isTrusted)), token_(AccessibilityBackend::makeBackendToken()) {}

SimAccessibility::~SimAccessibility() = default;

SimAccessibleApplication& SimAccessibility::application(ProcessID pid) {
    Application* process = workspace_.application(pid);
    if (!process) throw std::invalid_argument("no application with pid " + std::to_string(pid));
    {
        MutexLock lock(mutex_);
        auto it = applications_.find(pid);
        if (it != applications_.end()) return *it->second;
    }
    auto made = std::make_unique<SimAccessibleApplication>(*this, *process);
    MutexLock lock(mutex_);
    auto& slot = applications_[pid];
    if (!slot) slot = std::move(made);
    return *slot;
}

SimAccessibleApplication& SimAccessibility::launch(std::optional<std::string> bundleIdentifier, std::string name,
                                                   ProcessID pid) {
    return application(workspace_.launch(std::move(bundleIdentifier), std::move(name), pid).pid());
}

void SimAccessibility::orderFront(SimElement& window) {
    MutexLock lock(mutex_);
    orderFrontLocked(window);
}

void SimAccessibility::orderFrontLocked(const SimElement& window) {
    forgetWindowLocked(window);
    windows_.insert(windows_.begin(), &window);
}

void SimAccessibility::forgetWindowLocked(const SimElement& window) { std::erase(windows_, &window); }

std::vector<OnScreenWindow> SimAccessibility::onScreenWindows() const {
    MutexLock lock(mutex_);
    std::vector<OnScreenWindow> list;
    for (const SimElement* window : windows_) {
        const ProcessID owner = window->application().pid();
        if (window->isGone() || !isRunningLocked(owner)) continue;
        if (std::optional<Rect> frame = window->frameLocked()) list.push_back({owner, *frame});
    }
    return list;
}

const SimElement* SimAccessibility::elementAt(Point point) const {
    MutexLock lock(mutex_);
    return surfaceAtLocked(point, std::nullopt);
}

std::vector<const SimElement*> SimAccessibility::windowElements() const {
    MutexLock lock(mutex_);
    std::vector<const SimElement*> list;
    for (const SimElement* window : windows_)
        if (!window->isGone() && isRunningLocked(window->application().pid())) list.push_back(window);
    return list;
}

size_t SimAccessibility::trustPromptCount() const { return trustPrompts_.load(); }

std::vector<SimAccessibility::Call> SimAccessibility::calls() const {
    MutexLock lock(mutex_);
    return calls_.records();
}

void SimAccessibility::clearCalls() {
    MutexLock lock(mutex_);
    calls_.clear();
    unlistedReads_.clear();
    callsTo_.clear();
    callsOfKind_.clear();
    readsOf_.clear();
}

size_t SimAccessibility::callCount(const SimElement& element, std::string_view attribute) const {
    MutexLock lock(mutex_);
    return countIn(readsOf_, std::tuple(element.application().pid(), element.id(), std::string(attribute)));
}

size_t SimAccessibility::callCount(const SimElement& element, AXMessage::Kind kind) const {
    MutexLock lock(mutex_);
    return countIn(callsOfKind_, std::tuple(element.application().pid(), element.id(), kind));
}

size_t SimAccessibility::callCount(ProcessID pid) const {
    MutexLock lock(mutex_);
    return countIn(callsTo_, pid);
}

std::vector<std::string> SimAccessibility::unlistedReads() const {
    MutexLock lock(mutex_);
    return unlistedReads_.records();
}

bool SimAccessibility::isProcessTrusted(bool prompt) {
    bool trusted = isTrusted_();
    // The desktop shows its prompt and the call goes on at once.
    if (prompt && !trusted) ++trustPrompts_;
    return trusted;
}

AXElement SimAccessibility::applicationElement(ProcessID pid) {
    if (pid <= 0) return AXElement();
    return AXElement(AXElement::Identity{token_, pid, SimAccessibleApplication::kApplicationElementId});
}

bool SimAccessibility::isRunningLocked(ProcessID pid) const { return workspace_.runningApplication(pid).has_value(); }

AXResult<SimElement*> SimAccessibility::resolveLocked(const AXElement& element) const {
    const AXElement::Identity& identity = element.identity();
    if (identity.backend != token_) return AXError::InvalidUIElement;
    auto app = applications_.find(identity.pid);
    if (app == applications_.end() || !isRunningLocked(identity.pid)) return AXError::InvalidUIElement;
    SimElement* found = app->second->findLocked(identity.id);
    if (!found || found->isGone()) return AXError::InvalidUIElement;
    return found;
}

AXResult<ProcessID> SimAccessibility::pid(const AXElement& element) {
    MutexLock lock(mutex_);
    AXResult<SimElement*> resolved = resolveLocked(element);
    if (!resolved.ok()) return resolved.error();
    return resolved.value()->application().pid();
}

const SimElement* SimAccessibility::surfaceAtLocked(Point point, std::optional<ProcessID> onlyPid) const {
    auto admits = [&](ProcessID pid) REQUIRES(mutex_) { return (!onlyPid || *onlyPid == pid) && isRunningLocked(pid); };
    auto hitIn = [&](const SimElement& surface) { return deepestAtLocked(surface, point); };
    // The menu bar of the application that owns it lies above every window.
    ProcessID owner = workspace_.menuBarOwningApplicationPid();
    if (auto app = applications_.find(owner); app != applications_.end() && admits(owner))
        if (const SimElement* bar = app->second->menuBar_; bar && !bar->isGone())
            if (const SimElement* hit = hitIn(*bar)) return hit;
    for (const SimElement* window : windows_)
        if (admits(window->application().pid()))
            if (const SimElement* hit = hitIn(*window)) return hit;
    return nullptr;
}

// Children are searched from the top-most (the last) down; an element without a frame is never
// hit itself, but its children may be.
const SimElement* SimAccessibility::deepestAtLocked(const SimElement& element, Point point) {
    std::optional<Rect> bounds = element.frameLocked();
    if (bounds && !bounds->contains(point)) return nullptr;
    for (auto it = element.children_.rbegin(); it != element.children_.rend(); ++it)
        if (const SimElement* hit = deepestAtLocked(**it, point)) return hit;
    return bounds ? &element : nullptr;
}

AXResult<SimElement*> SimAccessibility::receiverLocked(const AXElement& target, const AXMessage& message) const {
    if (!target.isSystemWide()) return resolveLocked(target);
    if (message.kind != AXMessage::Kind::elementAtPosition) return AXError::NotImplemented;
    // The application under the point answers the hit test.
    const SimElement* hit = surfaceAtLocked(message.position, std::nullopt);
    if (!hit) return AXError::NoValue;
    return &hit->application().element();
}

AXResult<AXAttributeValue> SimAccessibility::systemWideAnswerLocked(const AXMessage& message) const {
    switch (message.kind) {
        case AXMessage::Kind::attributeNames: return stringArray({ax::kRole, ax::kFocusedApplication});
        case AXMessage::Kind::attributeValue:
            if (message.name == ax::kRole) return AXAttributeValue(ax::kSystemWideRole);
            if (message.name == ax::kFocusedApplication) {
                ProcessID front = workspace_.frontmostApplicationPid();
                if (!applications_.count(front)) return AXError::NoValue;
                return AXAttributeValue(
                    AXElement(AXElement::Identity{token_, front, SimAccessibleApplication::kApplicationElementId}));
            }
            return AXError::AttributeUnsupported;
        case AXMessage::Kind::actionNames: return AXAttributeValue(AXAttributeValue::Array{});
        case AXMessage::Kind::performAction: return AXError::ActionUnsupported;
        default: return AXError::IllegalArgument;
    }
}

void SimAccessibility::recordLocked(const SimElement& receiver, const AXMessage& message) {
    const ProcessID pid = receiver.application().pid();
    calls_.add(Call{pid, receiver.id(), message});
    ++callsTo_[pid];
    ++callsOfKind_[std::tuple(pid, receiver.id(), message.kind)];
    if (!message.readsAttribute()) return;
    ++readsOf_[std::tuple(pid, receiver.id(), message.name)];
    std::vector<std::string> listed = receiver.namesLocked();
    if (std::find(listed.begin(), listed.end(), message.name) != listed.end()) return;
    const std::string* role = receiver.roleLocked();
    unlistedReads_.add((role ? *role : std::string("?")) + " " + message.name);
}

AXResult<AXAttributeValue> SimAccessibility::send(const AXElement& target, const AXMessage& message,
                                                  TimeInterval timeout) {
    SimElement* receiver = nullptr;
    SimAnswer answer;
    {
        MutexLock lock(mutex_);
        if (!isTrusted_()) return AXError::APIDisabled;
        if (target.isSystemWide() && message.kind != AXMessage::Kind::elementAtPosition)
            return systemWideAnswerLocked(message);
        AXResult<SimElement*> resolved = receiverLocked(target, message);
        if (!resolved.ok()) return resolved.error();
        receiver = resolved.value();
        recordLocked(*receiver, message);
        answer = receiver->application().answerForLocked(message.kind);
    }
    // The application takes its time; nothing is locked meanwhile.
    Clock& clock = Clock::current();
    if (answer.answerTime > timeout) {
        clock.sleepFor(timeout);
        return AXError::CannotComplete;
    }
    if (answer.answerTime > 0) clock.sleepFor(answer.answerTime);
    if (answer.error != AXError::Success) return answer.error;

    MutexLock lock(mutex_);
    // It may have quit, or the element gone, while it was answering.
    if (!isRunningLocked(receiver->application().pid()) || receiver->isGone()) return AXError::InvalidUIElement;
    return answerLocked(*receiver, target, message);
}

AXResult<AXAttributeValue> SimAccessibility::answerLocked(SimElement& receiver, const AXElement& target,
                                                          const AXMessage& message) {
    switch (message.kind) {
        case AXMessage::Kind::attributeNames: return stringArray(receiver.namesLocked());
        case AXMessage::Kind::attributeValue: {
            std::optional<AXAttributeValue> value = receiver.valueLocked(message.name);
            if (!value) return AXError::AttributeUnsupported;
            if (value->isNull()) return AXError::NoValue;
            return *value;
        }
        case AXMessage::Kind::attributeValueCount:
        case AXMessage::Kind::attributeValues: {
            std::optional<AXAttributeValue> value = receiver.valueLocked(message.name);
            if (!value) return AXError::AttributeUnsupported;
            const AXAttributeValue::Array* array = value->asArray();
            if (!array) return AXError::IllegalArgument;
            if (message.kind == AXMessage::Kind::attributeValueCount)
                return AXAttributeValue(static_cast<int64_t>(array->size()));
            size_t first = std::min(message.index, array->size());
            size_t count = std::min(message.maxValues, array->size() - first);
            return AXAttributeValue(AXAttributeValue::Array(array->begin() + first, array->begin() + first + count));
        }
        case AXMessage::Kind::actionNames: return stringArray(receiver.actions_);
        case AXMessage::Kind::performAction:
            if (std::find(receiver.actions_.begin(), receiver.actions_.end(), message.name) == receiver.actions_.end())
                return AXError::ActionUnsupported;
            receiver.performedActions_.add(message.name);
            return AXAttributeValue();
        case AXMessage::Kind::elementAtPosition: {
            std::optional<ProcessID> only;
            if (!target.isSystemWide()) only = receiver.application().pid();
            const SimElement* hit = surfaceAtLocked(message.position, only);
            if (!hit) return AXError::NoValue;
            return AXAttributeValue(hit->handle());
        }
    }
    return AXError::Failure;
}

}  // namespace platform::sim
