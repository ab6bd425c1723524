#include "platform/access/AXElement.h"

#include "platform/access/AXAttributeValue.h"
#include "platform/access/AccessibilityBackend.h"

#include <atomic>
#include <cmath>
#include <limits>

namespace platform {

namespace {

// The system-wide element belongs to no backend: it reaches whichever is in force.
constexpr AXElement::Identity kSystemWideIdentity{0, 0, std::numeric_limits<uint64_t>::max()};

std::atomic<double> defaultTimeout{AXElement::kBuiltInMessagingTimeout};

AXResult<AXAttributeValue> sendMessage(const AXElement& element, AXMessage message) {
    if (element.isNull()) return AXError::IllegalArgument;
    AccessibilityBackend* backend = AccessibilityBackend::shared();
    if (!backend) return AXError::Failure;
    return backend->send(element, message, element.messagingTimeout());
}

AXResult<std::vector<std::string>> stringsFrom(const AXResult<AXAttributeValue>& answer) {
    if (!answer.ok()) return answer.error();
    std::vector<std::string> strings;
    if (const AXAttributeValue::Array* array = answer->asArray())
        for (const AXAttributeValue& entry : *array)
            if (const std::string* s = entry.asString()) strings.push_back(*s);
    return strings;
}

}  // namespace

AXElement AXElement::systemWide() { return AXElement(kSystemWideIdentity); }

AXElement AXElement::application(ProcessID pid) {
    AccessibilityBackend* backend = AccessibilityBackend::shared();
    return backend ? backend->applicationElement(pid) : AXElement();
}

bool AXElement::isSystemWide() const { return identity_ == kSystemWideIdentity; }

AXError AXElement::setMessagingTimeout(TimeInterval seconds) {
    if (isNull() || !(seconds >= 0) || std::isinf(seconds)) return AXError::IllegalArgument;
    if (isSystemWide()) defaultTimeout.store(seconds == 0 ? kBuiltInMessagingTimeout : seconds);
    else messagingTimeout_ = seconds;
    return AXError::Success;
}

AXElement AXElement::withMessagingTimeout(TimeInterval seconds) const {
    AXElement copy = *this;
    if (!(seconds >= 0) || std::isinf(seconds)) return copy;
    copy.messagingTimeout_ = seconds;
    return copy;
}

TimeInterval AXElement::messagingTimeout() const {
    return messagingTimeout_ > 0 ? messagingTimeout_ : defaultTimeout.load();
}

TimeInterval AXElement::defaultMessagingTimeout() { return defaultTimeout.load(); }

AXResult<std::vector<std::string>> AXElement::attributeNames() const {
    return stringsFrom(sendMessage(*this, AXMessage::of(AXMessage::Kind::attributeNames)));
}

AXResult<AXAttributeValue> AXElement::attributeValue(std::string_view attribute) const {
    return sendMessage(*this, AXMessage::of(AXMessage::Kind::attributeValue, std::string(attribute)));
}

AXResult<size_t> AXElement::attributeValueCount(std::string_view attribute) const {
    AXResult<AXAttributeValue> answer =
        sendMessage(*this, AXMessage::of(AXMessage::Kind::attributeValueCount, std::string(attribute)));
    if (!answer.ok()) return answer.error();
    std::optional<int64_t> count = answer->integerValue();
    if (!count || *count < 0) return AXError::Failure;
    return static_cast<size_t>(*count);
}

AXResult<std::vector<AXAttributeValue>> AXElement::attributeValues(std::string_view attribute, size_t index,
                                                                   size_t maxValues) const {
    AXResult<AXAttributeValue> answer = sendMessage(*this, AXMessage::range(std::string(attribute), index, maxValues));
    if (!answer.ok()) return answer.error();
    const AXAttributeValue::Array* array = answer->asArray();
    if (!array) return AXError::IllegalArgument;
    return *array;
}

AXResult<std::vector<std::string>> AXElement::actionNames() const {
    return stringsFrom(sendMessage(*this, AXMessage::of(AXMessage::Kind::actionNames)));
}

AXError AXElement::performAction(std::string_view action) const {
    AXResult<AXAttributeValue> answer =
        sendMessage(*this, AXMessage::of(AXMessage::Kind::performAction, std::string(action)));
    return answer.ok() ? AXError::Success : answer.error();
}

AXResult<ProcessID> AXElement::pid() const {
    if (isNull() || isSystemWide()) return AXError::IllegalArgument;
    AccessibilityBackend* backend = AccessibilityBackend::shared();
    if (!backend) return AXError::Failure;
    return backend->pid(*this);
}

AXResult<AXElement> AXElement::elementAtPosition(float x, float y) const {
    AXResult<AXAttributeValue> answer =
        sendMessage(*this, AXMessage::hitTest({static_cast<double>(x), static_cast<double>(y)}));
    if (!answer.ok()) return answer.error();
    const AXElement* element = answer->asElement();
    if (!element || element->isNull()) return AXError::NoValue;
    return *element;
}

}  // namespace platform
