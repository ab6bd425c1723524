#pragma once

#include "platform/events/ShortcutRecord.h"

#include <cstdint>

namespace platform {

class ShortcutRecorder;

// What a shortcut recorder asks its owner before it takes a key combination.
class ShortcutRecorderDelegate {
public:
    virtual ~ShortcutRecorderDelegate() = default;
    // Whether the combination may be recorded (false: it stays as it was, and the recorder says
    // so).
    virtual bool shortcutRecorderCanRecord(ShortcutRecorder& recorder, const ShortcutRecord& candidate) = 0;
    // Whether the key may be recorded with any modifier keys, none included; otherwise the
    // recorder's own rule applies (command, option or control must be held).
    virtual bool shortcutRecorderAllowsAnyFlags(ShortcutRecorder& recorder, uint16_t keyCode) = 0;
};

}  // namespace platform
