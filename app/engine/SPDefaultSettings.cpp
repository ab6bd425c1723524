#include "app/engine/SPDefaultSettings.h"

#include "VXKit/VXConfig.h"
#include "app/engine/SPColorArchive.h"
#include "platform/foundation/UserDefaults.h"

namespace SPDefaultSettings {

namespace {

using platform::Value;
using K = SPPrefsKey;

// The registered keys with values that never change; "ClicksPanelClicks" is added per call.
platform::Dictionary fixedValues() {
    const std::pair<SPPrefsKey, Value> table[] = {
        {K::AutoClickOn, false},
        {K::DefaultClick, 0},
        {K::DwellTimeSeconds, 0.6},
        {K::MoveDistancePixels, 10.0},
        {K::DwellDistancePixels, 2.0},
        {K::ResponsivenessSliderSetting, 3.0},
        {K::AlwaysLockDrag, false},
        {K::ModifiersOn, true},
        {K::PrefsFloatOnTop, true},
        {K::EnableTablet, true},
        {K::ActivationInterval, 1.0},
        {K::StatusItemHover, true},
        {K::ClicksPanelShown, false},
        {K::ClicksPanelShowLockButton, true},
        {K::ClicksPanelOpacity2, 0.9},
        {K::ClicksPanelStyle, 0},
        {K::ClicksPanelSize, 0.33},
        {K::ClicksPanelFadeInterval, 2.0},
        {K::SoundsOn, true},
        {K::SoundsVolume, 0.5},
        {K::SoundsClick, "Click 1"},
        {K::SoundsDragDrop, "Default"},
        {K::AnimationOn, true},
        {K::AnimationCountdownOn, true},
        {K::AnimationColor, SPColorArchive::encode({0.7411, 0, 0.7411, 1})},
        {K::AnimationSize, 0.2},
        {K::SymbolsOn, true},
        {K::AutoDragOn, true},
        {K::ApplicationList, platform::Array{}},
        {K::ApplicationFilterType, 0},
        {K::ApplicationFilterBlockAll, true},
        {K::ShortcutsDictionary, platform::Dictionary{}},
        {K::ClickCountDwell, uint64_t{0}},
        {K::ClickCountManual, uint64_t{0}},
        {K::ClickCountOn, true},
        {K::PreventClickWhenOneFingerOnPad, 0},
        {K::PreventDragReleaseWhenOneFingerOnPad, 0},
        {K::QuickDragOn, false},
        {K::QuickDragInterval, 0.75},
        {K::PopupsUnderneath, false},
        {K::PopupsSize, 0.33},
    };
    platform::Dictionary values;
    for (const auto& [key, value] : table) values.emplace(SPPrefsKeyName(key), value);
    values.emplace(SPPrefsKeyName(SPExtraPrefsKey::VXPopupInitialAlpha), 0.4);
    values.emplace(SPPrefsKeyName(SPExtraPrefsKey::VXPopupFullAlpha), 0.9);
    values.emplace(SPPrefsKeyName(SPExtraPrefsKey::ClassicStyle), true);
    return values;
}

}  // namespace

platform::Dictionary registrationDictionary() {
    platform::Dictionary values = fixedValues();
    values.emplace(SPPrefsKeyName(K::ClicksPanelClicks), VXMergedConfigArray("DefaultPanelClicks"));
    return values;
}

void registerDefaults() { platform::UserDefaults::standard().registerDefaults(registrationDictionary()); }

platform::Value registeredValue(std::string_view key) {
    if (key == SPPrefsKeyName(K::ClicksPanelClicks)) return VXMergedConfigArray("DefaultPanelClicks");
    static const platform::Dictionary fixed = fixedValues();
    auto it = fixed.find(key);
    return it == fixed.end() ? Value() : it->second;
}

}  // namespace SPDefaultSettings
