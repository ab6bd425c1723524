#pragma once

#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/Value.h"

// Process identifiers boxed as numbers (for keys of dictionaries and caches).
namespace VXPidAdditions {

platform::Value numberWithPid(platform::ProcessID pid);
// The number's value as a 32-bit signed integer (wider values keep their low 32 bits); 0 for a
// value that is not a number.
platform::ProcessID pidValue(const platform::Value& number);

}  // namespace VXPidAdditions
