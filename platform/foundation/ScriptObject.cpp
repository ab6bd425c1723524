#include "platform/foundation/ScriptObject.h"

#include "platform/foundation/time/MainThread.h"

#include <algorithm>

namespace platform {

ScriptObject::Ref ScriptObject::elementNamed(std::string_view key, std::string_view name) const {
    platform::assertMainThread();
    const std::vector<Ref> elements = elementsForKey(key);
    const auto found = std::find_if(elements.begin(), elements.end(), [&](const Ref& element) {
        const std::optional<Value> elementName = element ? element->valueForKey("name") : std::nullopt;
        return elementName && elementName->asString() && *elementName->asString() == name;
    });
    return found == elements.end() ? nullptr : *found;
}

}  // namespace platform
