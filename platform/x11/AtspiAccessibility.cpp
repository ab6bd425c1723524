#include "platform/x11/AtspiAccessibility.h"

#include "platform/access/AXNames.h"
#include "platform/x11/AtspiHitTest.h"

#include <algorithm>

namespace platform::x11 {

namespace {

AXAttributeValue stringArray(const std::vector<std::string>& strings) {
    return AXAttributeValue(AXAttributeValue::Array(strings.begin(), strings.end()));
}

// A range of an array attribute, or its count, from the whole array.
AXResult<AXAttributeValue> partOf(const AXResult<AXAttributeValue>& whole, const AXMessage& message) {
    if (!whole.ok()) return whole.error();
    const AXAttributeValue::Array* array = whole->asArray();
    if (!array) return AXError::IllegalArgument;
    if (message.kind == AXMessage::Kind::attributeValueCount)
        return AXAttributeValue(static_cast<int64_t>(array->size()));
    const size_t first = std::min(message.index, array->size());
    const size_t count = std::min(message.maxValues, array->size() - first);
    const auto begin = array->begin() + static_cast<std::ptrdiff_t>(first);
    return AXAttributeValue(AXAttributeValue::Array(begin, begin + static_cast<std::ptrdiff_t>(count)));
}

AXResult<AXAttributeValue> fromStrings(const AXResult<std::vector<std::string>>& strings) {
    if (!strings.ok()) return strings.error();
    return stringArray(strings.value());
}

}  // namespace

AtspiAccessibility::AtspiAccessibility() : token_(makeBackendToken()) { link_.refresh(false); }

bool AtspiAccessibility::isProcessTrusted(bool prompt) { return link_.refresh(prompt); }

AXElement AtspiAccessibility::handleOf(const AtspiObject& object) {
    return AXElement(AXElement::Identity{token_, object.pid, objects_.idOf(object)});
}

std::optional<AtspiObject> AtspiAccessibility::objectOf(const AXElement& element) const {
    if (element.identity().backend != token_) return std::nullopt;
    return objects_.objectOf(element.identity().id);
}

AXElement AtspiAccessibility::applicationElement(ProcessID pid) {
    std::shared_ptr<const AtspiConnection> bus = link_.bus();
    if (!bus || pid <= 0) return AXElement();
    const AtspiDeadline deadline(AXElement::defaultMessagingTimeout());
    const AtspiElementReader reader(*bus, deadline, objects_, [this](const AtspiObject& o) { return handleOf(o); });
    for (const AtspiObject& application : reader.applications())
        if (application.pid == pid) return handleOf(application);
    return AXElement();
}

AXResult<ProcessID> AtspiAccessibility::pid(const AXElement& element) {
    std::optional<AtspiObject> object = objectOf(element);
    if (!object) return AXError::InvalidUIElement;
    return object->pid;
}

AXResult<AXAttributeValue> AtspiAccessibility::send(const AXElement& element, const AXMessage& message,
                                                    TimeInterval timeout) {
    std::shared_ptr<const AtspiConnection> bus = link_.bus();
    if (!bus) return AXError::APIDisabled;
    const AtspiDeadline deadline(timeout);
    const AtspiElementReader reader(*bus, deadline, objects_, [this](const AtspiObject& o) { return handleOf(o); });
    if (element.isSystemWide()) return systemWideAnswer(reader, message);
    std::optional<AtspiObject> object = objectOf(element);
    if (!object) return AXError::InvalidUIElement;
    return answer(reader, *object, message);
}

AXResult<AXAttributeValue> AtspiAccessibility::systemWideAnswer(const AtspiElementReader& reader,
                                                                const AXMessage& message) {
    switch (message.kind) {
        case AXMessage::Kind::elementAtPosition: {
            AXResult<AtspiObject> hit = AtspiHitTest(reader).at(message.position);
            if (!hit.ok()) return hit.error();
            return AXAttributeValue(handleOf(hit.value()));
        }
        case AXMessage::Kind::attributeNames: return stringArray({ax::kRole, ax::kFocusedApplication});
        case AXMessage::Kind::attributeValue:
            if (message.name == ax::kRole) return AXAttributeValue(ax::kSystemWideRole);
            if (message.name == ax::kFocusedApplication) {
                // The application with the active window.
                for (const AtspiObject& application : reader.applications())
                    if (reader.attributeValue(application, ax::kMainWindow).ok())
                        return AXAttributeValue(handleOf(application));
                return AXError::NoValue;
            }
            return AXError::AttributeUnsupported;
        case AXMessage::Kind::actionNames: return AXAttributeValue(AXAttributeValue::Array{});
        case AXMessage::Kind::performAction: return AXError::ActionUnsupported;
        default: return AXError::IllegalArgument;
    }
}

AXResult<AXAttributeValue> AtspiAccessibility::answer(const AtspiElementReader& reader, const AtspiObject& object,
                                                      const AXMessage& message) {
    switch (message.kind) {
        case AXMessage::Kind::attributeNames: return fromStrings(reader.attributeNames(object));
        case AXMessage::Kind::attributeValue: return reader.attributeValue(object, message.name);
        case AXMessage::Kind::attributeValueCount:
        case AXMessage::Kind::attributeValues: return partOf(reader.attributeValue(object, message.name), message);
        case AXMessage::Kind::actionNames: return fromStrings(reader.actionNames(object));
        case AXMessage::Kind::performAction: {
            const AXError error = reader.performAction(object, message.name);
            if (error != AXError::Success) return error;
            return AXAttributeValue();
        }
        case AXMessage::Kind::elementAtPosition: {
            std::optional<AtspiObject> application;
            if (AtspiElementReader::isApplication(object)) application = object;
            else application = AtspiObject{object.bus, AtspiElementReader::kRootPath, object.pid};
            AXResult<AtspiObject> hit = AtspiHitTest(reader).at(message.position, application);
            if (!hit.ok()) return hit.error();
            return AXAttributeValue(handleOf(hit.value()));
        }
    }
    return AXError::Failure;
}

}  // namespace platform::x11
