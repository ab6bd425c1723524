#include "VXKit/services/VXPidAdditions.h"

namespace VXPidAdditions {

platform::Value numberWithPid(platform::ProcessID pid) { return platform::Value(static_cast<int64_t>(pid)); }

platform::ProcessID pidValue(const platform::Value& number) {
    return static_cast<platform::ProcessID>(static_cast<uint32_t>(number.integerValue().value_or(0)));
}

}  // namespace VXPidAdditions
