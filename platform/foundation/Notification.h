#pragma once

#include "platform/foundation/Value.h"

#include <string>

namespace platform {

// A notification as observers receive it. In-process notifications name their poster by
// `sender` (any object's address, compared and never dereferenced); notifications between the
// applications of the session name it by `object`, the posting application's bundle identifier,
// since addresses mean nothing across applications. Either may be left empty.
struct Notification {
    std::string name{};
    const void* sender = nullptr;
    std::string object{};
    Value userInfo{};  // a dictionary, or null when there is none
};

}  // namespace platform
