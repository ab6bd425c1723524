#pragma once

#include "platform/foundation/Geometry.h"

#include <cstddef>
#include <string>

namespace platform {

// One request to an element's application, as the accessibility interface carries it to the
// backend. Every call of AXElement that asks the application becomes one message.
struct AXMessage {
    enum class Kind {
        attributeNames,
        attributeValue,
        attributeValueCount,
        attributeValues,  // a range of an array attribute
        actionNames,
        performAction,
        elementAtPosition,
    };

    Kind kind = Kind::attributeNames;
    std::string name;      // the attribute or action
    size_t index = 0;      // attributeValues: the first index
    size_t maxValues = 0;  // attributeValues: at most this many
    Point position;        // elementAtPosition: global display point, top-left origin

    static AXMessage of(Kind kind, std::string name = {}) {
        AXMessage message;
        message.kind = kind;
        message.name = std::move(name);
        return message;
    }
    static AXMessage range(std::string attribute, size_t index, size_t maxValues) {
        AXMessage message = of(Kind::attributeValues, std::move(attribute));
        message.index = index;
        message.maxValues = maxValues;
        return message;
    }
    static AXMessage hitTest(Point position) {
        AXMessage message = of(Kind::elementAtPosition);
        message.position = position;
        return message;
    }

    // True for the kinds that name an attribute.
    bool readsAttribute() const {
        return kind == Kind::attributeValue || kind == Kind::attributeValueCount || kind == Kind::attributeValues;
    }
};

}  // namespace platform
