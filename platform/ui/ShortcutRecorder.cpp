#include "platform/ui/ShortcutRecorder.h"

#include "platform/events/HotKeyCenter.h"
#include "platform/events/KeyCombo.h"
#include "platform/foundation/Binding.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/BezierPath.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

namespace platform {

namespace {
constexpr EventFlags kKeptFlags =
    kEventFlagMaskShift | kEventFlagMaskControl | kEventFlagMaskAlternate | kEventFlagMaskCommand;
constexpr uint16_t kKeyCodeDelete = 51;
constexpr uint16_t kKeyCodeForwardDelete = 117;

bool isModifierKey(uint16_t keyCode) { return keyCode >= kKeyCodeRightCommand && keyCode <= kKeyCodeFunction; }
}  // namespace

ShortcutRecorder::ShortcutRecorder(Rect frame) : Control(std::make_unique<Cell>(), frame) {}

ShortcutRecorder::~ShortcutRecorder() {
    if (recording_) HotKeyCenter::sharedCenter().resume();
}

void ShortcutRecorder::setShortcut(std::optional<ShortcutRecord> shortcut) {
    platform::assertMainThread();
    willChangeValueForKey("value");
    shortcut_ = shortcut;
    didChangeValueForKey("value");
    setNeedsDisplay();
}

void ShortcutRecorder::beginRecording() {
    platform::assertMainThread();
    if (!isEnabled() || recording_) return;
    recording_ = true;
    refused_.reset();
    HotKeyCenter::sharedCenter().pause();
    if (Window* w = window()) w->makeFirstResponder(this);
    setNeedsDisplay();
}

void ShortcutRecorder::endRecording() {
    platform::assertMainThread();
    if (!recording_) return;
    recording_ = false;
    refused_.reset();
    HotKeyCenter::sharedCenter().resume();
    if (Window* w = window(); w && w->firstResponder() == this) w->makeFirstResponder(nullptr);
    setNeedsDisplay();
}

bool ShortcutRecorder::recordKey(uint16_t keyCode, EventFlags flags) {
    platform::assertMainThread();
    if (!recording_ || isModifierKey(keyCode)) return false;
    const EventFlags kept = flags & kKeptFlags;
    if (kept == 0 && keyCode == kKeyCodeEscape) {
        endRecording();
        return false;
    }
    if (kept == 0 && (keyCode == kKeyCodeDelete || keyCode == kKeyCodeForwardDelete)) {
        clearShortcut();
        endRecording();
        return false;
    }
    const bool anyFlags = delegate_ && delegate_->shortcutRecorderAllowsAnyFlags(*this, keyCode);
    const bool hasCommandKey = (kept & (kEventFlagMaskControl | kEventFlagMaskAlternate | kEventFlagMaskCommand)) != 0;
    const ShortcutRecord candidate{keyCode, kept};
    if ((!anyFlags && !hasCommandKey) || (delegate_ && !delegate_->shortcutRecorderCanRecord(*this, candidate))) {
        refused_ = candidate;
        setNeedsDisplay();
        return false;
    }
    endRecording();
    store(candidate);
    return true;
}

void ShortcutRecorder::clearShortcut() {
    platform::assertMainThread();
    if (!isEnabled()) return;
    store(std::nullopt);
}

void ShortcutRecorder::store(std::optional<ShortcutRecord> shortcut) {
    const bool changed =
        shortcut.has_value() != shortcut_.has_value() ||
        (shortcut && (shortcut->keyCode != shortcut_->keyCode || shortcut->modifierFlags != shortcut_->modifierFlags));
    setShortcut(shortcut);
    if (changed)
        if (Binding* bound = binding("value")) bound->setValue(shortcut ? shortcut->value() : Value());
    sendAction();
}

std::string ShortcutRecorder::displayText() const {
    platform::assertMainThread();
    if (recording_) {
        if (refused_)
            return KeyCombo(refused_->keyCode, KeyCombo::modifiersFromEventFlags(refused_->modifierFlags))
                       .displayText() +
                   " is taken";
        return "Type shortcut";
    }
    if (!shortcut_) return "Click to record";
    return KeyCombo(shortcut_->keyCode, KeyCombo::modifiersFromEventFlags(shortcut_->modifierFlags)).displayText();
}

Rect ShortcutRecorder::clearMarkRect() const {
    const Rect b = bounds();
    return Rect(b.maxX() - kClearMarkWidth, b.minY(), kClearMarkWidth, b.height());
}

Value ShortcutRecorder::objectValue() const { return shortcut_ ? shortcut_->value() : Value(); }

void ShortcutRecorder::setObjectValue(const Value& value) { setShortcut(ShortcutRecord::fromValue(value)); }

void ShortcutRecorder::click() {
    // The press's place decides: on the clear mark it removes the shortcut.
    if (shortcut_ && !recording_ && pressedAt_ && clearMarkRect().contains(*pressedAt_)) {
        clearShortcut();
        return;
    }
    if (recording_) endRecording();
    else beginRecording();
}

void ShortcutRecorder::mouseDown(const Event& event) {
    platform::assertMainThread();
    pressedAt_ = locationOfEvent(event);
    Control::mouseDown(event);
}

void ShortcutRecorder::keyDown(const Event& event) {
    platform::assertMainThread();
    if (!recording_) {
        Control::keyDown(event);
        return;
    }
    if (event.integerValueField(kKeyboardEventAutorepeat) != 0) return;
    recordKey(static_cast<uint16_t>(event.integerValueField(kKeyboardEventKeycode)), event.flags());
}

void ShortcutRecorder::drawRect(Graphics& g, const Rect&) {
    platform::assertMainThread();
    const Rect b = bounds().insetBy(0.5, 0.5);
    const BezierPath field = BezierPath::roundedRect(b, b.height() / 2, b.height() / 2);
    const Color accent{0.16, 0.45, 0.92, 1};
    g.saveGraphicsState();
    g.setFillColor(recording_ ? accent.highlightWithLevel(0.85) : Color::white(isEnabled() ? 1 : 0.95));
    g.fill(field);
    g.setStrokeColor(recording_ ? accent : Color::white(isEnabled() ? 0.6 : 0.78));
    g.setLineWidth(recording_ ? 1.5 : 1);
    g.stroke(field);
    const Font font = Font::system(12);
    const std::string text = displayText();
    const Color color = !isEnabled()                ? Color::white(0.6)
                        : (shortcut_ || recording_) ? Color::black()
                                                    : Color::white(0.5);
    const Size size = Graphics::sizeOfString(text, font);
    const double room = bounds().width() - (shortcut_ ? kClearMarkWidth : 0);
    g.drawString(text, Point{std::round((room - size.width) / 2), std::round(bounds().midY() - size.height / 2)}, font,
                 color);
    if (shortcut_ && !recording_) {
        const Rect mark = clearMarkRect();
        const Rect circle(mark.midX() - 6, mark.midY() - 6, 12, 12);
        g.setFillColor(Color::white(isEnabled() ? 0.62 : 0.8));
        g.fill(BezierPath::ovalInRect(circle));
        g.setStrokeColor(Color::white(1));
        g.setLineWidth(1.5);
        const Rect x = circle.insetBy(3.5, 3.5);
        g.strokeLine(Point{x.minX(), x.minY()}, Point{x.maxX(), x.maxY()});
        g.strokeLine(Point{x.minX(), x.maxY()}, Point{x.maxX(), x.minY()});
    }
    g.restoreGraphicsState();
}

Value ShortcutRecorder::property(std::string_view key) const {
    platform::assertMainThread();
    if (key == "settingsKey") return settingsKey_;
    return Control::property(key);
}

bool ShortcutRecorder::setProperty(std::string_view key, const Value& value) {
    platform::assertMainThread();
    if (key == "value") {
        setObjectValue(value);
        return true;
    }
    if (key == "settingsKey") {
        if (!value.isString()) return false;
        settingsKey_ = *value.asString();
        return true;
    }
    return Control::setProperty(key, value);
}

}  // namespace platform
