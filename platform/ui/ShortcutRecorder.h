#pragma once

#include "platform/events/ShortcutRecord.h"
#include "platform/ui/Control.h"
#include "platform/ui/ShortcutRecorderDelegate.h"

#include <optional>
#include <string>

namespace platform {

// A field that records a keyboard shortcut. A click starts recording (the field becomes its
// window's first responder); the next key pressed with command, option or control (or any key
// the delegate lets go without them) becomes the shortcut, once the delegate accepts it, and is
// written to the bound "value" as a shortcut record. Escape alone cancels the recording; Delete
// alone, or the clear mark at the field's right end, removes the shortcut (the bound value
// becomes null). Modifier flags other than shift, control, option and command are not kept.
// While it records, the program's hot keys are paused, so that a combination another shortcut
// holds reaches the field (and its delegate can refuse it) instead of running that shortcut;
// recording ends when the field stops being first responder or its window closes.
//
// Interface files and bindings: "value" (a shortcut record or null), "settingsKey" (the setting
// the field stands for, for its owner) and the control's own names. Main thread only.
class ShortcutRecorder : public Control {
public:
    static constexpr double kClearMarkWidth = 20;

    explicit ShortcutRecorder(Rect frame = {});
    ~ShortcutRecorder() override;

    const std::optional<ShortcutRecord>& shortcut() const { return shortcut_; }
    void setShortcut(std::optional<ShortcutRecord> shortcut);
    bool isRecording() const { return recording_; }
    // The last combination the delegate refused while recording (cleared when recording ends).
    const std::optional<ShortcutRecord>& refused() const { return refused_; }
    ShortcutRecorderDelegate* delegate() const { return delegate_; }
    void setDelegate(ShortcutRecorderDelegate* delegate) { delegate_ = delegate; }
    const std::string& settingsKey() const { return settingsKey_; }
    void setSettingsKey(std::string key) { settingsKey_ = std::move(key); }

    void beginRecording();
    void endRecording();
    // The key press of a recording, as keyDown takes it; false when it recorded nothing.
    bool recordKey(uint16_t keyCode, EventFlags flags);
    // Removes the shortcut, as the user does.
    void clearShortcut();
    // What the field shows.
    std::string displayText() const;

    Value objectValue() const override;
    void setObjectValue(const Value& value) override;

    void drawRect(Graphics& g, const Rect& dirtyRect) override;
    void mouseDown(const Event& event) override;
    void keyDown(const Event& event) override;
    bool acceptsFirstResponder() const override { return isEnabled(); }
    void didResignFirstResponder() override { endRecording(); }

    Value property(std::string_view key) const override;
    bool setProperty(std::string_view key, const Value& value) override;

protected:
    void click() override;

private:
    void store(std::optional<ShortcutRecord> shortcut);
    Rect clearMarkRect() const;

    std::optional<ShortcutRecord> shortcut_;
    std::optional<ShortcutRecord> refused_;
    bool recording_ = false;
    ShortcutRecorderDelegate* delegate_ = nullptr;
    std::string settingsKey_;
    std::optional<Point> pressedAt_;
};

}  // namespace platform
