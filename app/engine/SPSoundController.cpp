#include "app/engine/SPSoundController.h"

#include "app/engine/SPObservePrefs.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/SessionState.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"

#include <cmath>
#include <string_view>

namespace {
// It plays through the session's sound output.
const platform::SessionState::Registration endsWithTheSession{platform::SessionStage::engine,
                                                              [] { SPSoundController::destroySharedInstance(); }};

constexpr std::string_view kNoSound = "(no sound)";
constexpr std::string_view kSameAsClick = "(same as click)";

const std::optional<platform::Sound> kNoSlot;

// A sound named by a string value; anything else (or a name without a file) gives none.
std::optional<platform::Sound> soundNamedBy(const platform::Value* name) {
    const std::string* text = name ? name->asString() : nullptr;
    return text ? platform::Sound::named(*text) : std::nullopt;
}

// The scheme's entry `index`: a scheme is an array of sound names, and an entry that is missing
// or not a string leaves its slot empty, whatever was written under the scheme's name.
std::optional<platform::Sound> schemeSound(const platform::Value* scheme, size_t index) {
    return scheme && scheme->isArray() ? soundNamedBy(scheme->at(index)) : std::nullopt;
}

}  // namespace

SPSoundController::SPSoundController(SoundsList soundsList) : soundsList_(std::move(soundsList)) {
    observation_ = SPObservePrefsKeys(
        {SPPrefsKey::SoundsOn, SPPrefsKey::SoundsVolume, SPPrefsKey::SoundsClick, SPPrefsKey::SoundsDragDrop},
        [this] { loadSoundScheme(); });
}

SPSoundController::~SPSoundController() = default;

namespace {
std::unique_ptr<SPSoundController>& sharedSoundController() {
    static std::unique_ptr<SPSoundController> instance;
    return instance;
}
}  // namespace

SPSoundController& SPSoundController::sharedInstance() {
    platform::assertMainThread();
    std::unique_ptr<SPSoundController>& instance = sharedSoundController();
    if (!instance) instance = std::make_unique<SPSoundController>();
    return *instance;
}

void SPSoundController::destroySharedInstance() { sharedSoundController().reset(); }

platform::Value SPSoundController::bundleSoundsList() {
    platform::assertMainThread();
    auto path = platform::Bundle::mainBundle().pathForResource("Sounds", "plist");
    if (!path) return {};
    auto list = platform::PropertyList::readFile(*path);
    return list ? std::move(*list) : platform::Value();
}

void SPSoundController::loadSoundScheme() {
    platform::assertMainThread();
    sounds_ = {};
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    if (!defaults.boolForKey(SPPrefsKeyName(SPPrefsKey::SoundsOn))) return;
    const std::optional<std::string> clickScheme = defaults.stringForKey(SPPrefsKeyName(SPPrefsKey::SoundsClick));
    const std::optional<std::string> dragScheme = defaults.stringForKey(SPPrefsKeyName(SPPrefsKey::SoundsDragDrop));
    const platform::Value list = soundsList_ ? soundsList_() : platform::Value();

    if (clickScheme != kNoSound) {
        const platform::Value* scheme = clickScheme ? list.find(*clickScheme) : nullptr;
        sounds_[1] = schemeSound(scheme, 0);
        sounds_[2] = schemeSound(scheme, 1);
        sounds_[6] = schemeSound(scheme, 2);
        sounds_[kHoverOnSlot] = soundNamedBy(list.find("HoverOn"));
    }
    if (dragScheme != kNoSound) {
        if (dragScheme == kSameAsClick) {
            // Copies of their own, so that a drop right after a click sounds too.
            sounds_[3] = sounds_[4] = sounds_[1];
        } else {
            // A name the list does not hold leaves the slots empty.
            const platform::Value* scheme = dragScheme ? list.find(*dragScheme) : nullptr;
            sounds_[3] = schemeSound(scheme, 0);
            sounds_[4] = schemeSound(scheme, 1);
        }
        sounds_[kLockDragSlot] = soundNamedBy(list.find("LockDrag"));
    }
    // Sound clamps the volume to 0…1; settings outside it are the user's mistake, not a loud
    // or negative sound.
    const float volume = defaults.floatForKey(SPPrefsKeyName(SPPrefsKey::SoundsVolume));
    for (auto& slot : sounds_)
        if (slot) slot->setVolume(volume);
}

void SPSoundController::playSoundForClickType(int32_t slot) const {
    platform::assertMainThread();
    if (const auto& s = sound(slot)) s->play();
}

const std::optional<platform::Sound>& SPSoundController::sound(int32_t slot) const {
    platform::assertMainThread();
    return slot >= 0 && slot < kSlotCount ? sounds_[slot] : kNoSlot;
}
