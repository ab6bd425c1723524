#include "platform/foundation/ObjectSpecifier.h"

namespace platform {

ObjectSpecifier ObjectSpecifier::appending(Step step) const {
    ObjectSpecifier longer = *this;
    longer.steps_.push_back(std::move(step));
    return longer;
}

}  // namespace platform
