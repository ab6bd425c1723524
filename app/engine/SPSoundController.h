#pragma once

#include "VXKit/foundation/VXBlockObserver.h"

#include "platform/foundation/Value.h"
#include "platform/ui/Sound.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// Plays a short sound for each click the engine is about to make, for a drag that becomes
// held and for clicking switched on by hovering. Ten slots: slot n plays for click type n
// (1 click, 2 double, 3 drag begin, 4 drag end, 6 triple), 8 for the drag lock, 9 for the
// hover activation; 0, 5 and 7 stay silent. The slots are filled from the schemes of the
// sounds list that the settings "SoundsClick" and "SoundsDragDrop" name, and reloaded after
// every change of those, "SoundsOn" or "SoundsVolume". Main thread.
class SPSoundController {
public:
    static constexpr int kSlotCount = 10;
    static constexpr int kLockDragSlot = 8;
    static constexpr int kHoverOnSlot = 9;
    // The sounds list: a dictionary as the bundle's Sounds.plist holds it.
    using SoundsList = std::function<platform::Value()>;

    explicit SPSoundController(SoundsList soundsList = bundleSoundsList);
    ~SPSoundController();

    // Made on first use, with the settings of the session in force; the engine destroys it
    // with itself, so that the next session's engine listens to that session's settings.
    static SPSoundController& sharedInstance();
    static void destroySharedInstance();
    // The bundle's Sounds.plist, or null when it cannot be read.
    static platform::Value bundleSoundsList();

    void loadSoundScheme();
    // Slots outside 0…9 and empty slots play nothing.
    void playSoundForClickType(int32_t slot) const;
    // What a slot holds (nothing for an empty slot or one outside 0…9).
    const std::optional<platform::Sound>& sound(int32_t slot) const;

private:
    SoundsList soundsList_;
    std::array<std::optional<platform::Sound>, kSlotCount> sounds_;
    VXBlockObserver observation_;
};
