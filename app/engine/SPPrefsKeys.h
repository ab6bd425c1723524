#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The program's settings keys, in their fixed order: components name a key by its place in the
// table. Every key is a plain user-defaults key of the application's domain.
enum class SPPrefsKey : size_t {
    AutoClickOn,
    DefaultClick,
    DwellTimeSeconds,
    MoveDistancePixels,
    DwellDistancePixels,
    ResponsivenessSliderSetting,
    AdvancedPrefsOn,
    AdvancedPrefsKeepOn,
    SP2HasRunTutorial,
    AppVersion,
    AvoidEdgesWhenDragging,
    AlwaysLockDrag,
    ModifiersOn,
    ExtraShortcuts,
    PrefsFloatOnTop,
    EnableTablet,
    ActivationInterval,
    StatusItemHover,
    ClicksPanelEnabled,
    ClicksPanelShown,
    ClicksPanelClicks,
    ClicksPanelShowLockButton,
    ClicksPanelShowRevertButton,
    ClicksPanelOpacity2,
    ClicksPanelStyle,
    ClicksPanelSize,
    ClicksPanelAutoHide,
    ClicksPanelFadeInterval,
    SoundsOn,
    SoundsVolume,
    SoundsClick,
    SoundsDragDrop,
    AnimationOn,
    AnimationCountdownOn,
    AnimationColor,
    AnimationSize,
    SymbolsOn,
    AutoDragOn,
    ApplicationList,
    ApplicationFilterType,
    ApplicationFilterBlockAll,
    ShortcutsDictionary,
    ClickCountDwell,
    ClickCountManual,
    ClickCountOn,
    PreventClickWhenOneFingerOnPad,
    PreventDragReleaseWhenOneFingerOnPad,
    QuickDragOn,
    QuickDragInterval,
    PopupsUnderneath,
    PopupsSize,
    Count
};

inline constexpr std::array<std::string_view, static_cast<size_t>(SPPrefsKey::Count)> SPPrefsKeys = {
    "AutoClickOn",
    "DefaultClick",
    "DwellTimeSeconds",
    "MoveDistancePixels",
    "DwellDistancePixels",
    "ResponsivenessSliderSetting",
    "AdvancedPrefsOn",
    "AdvancedPrefsKeepOn",
    "SP2HasRunTutorial",
    "AppVersion",
    "AvoidEdgesWhenDragging",
    "AlwaysLockDrag",
    "ModifiersOn",
    "ExtraShortcuts",
    "PrefsFloatOnTop",
    "EnableTablet",
    "ActivationInterval",
    "StatusItemHover",
    "ClicksPanelEnabled",
    "ClicksPanelShown",
    "ClicksPanelClicks",
    "ClicksPanelShowLockButton",
    "ClicksPanelShowRevertButton",
    "ClicksPanelOpacity2",
    "ClicksPanelStyle",
    "ClicksPanelSize",
    "ClicksPanelAutoHide",
    "ClicksPanelFadeInterval",
    "SoundsOn",
    "SoundsVolume",
    "SoundsClick",
    "SoundsDragDrop",
    "AnimationOn",
    "AnimationCountdownOn",
    "AnimationColor",
    "AnimationSize",
    "SymbolsOn",
    "AutoDragOn",
    "ApplicationList",
    "ApplicationFilterType",
    "ApplicationFilterBlockAll",
    "ShortcutsDictionary",
    "ClickCountDwell",
    "ClickCountManual",
    "ClickCountOn",
    "PreventClickWhenOneFingerOnPad",
    "PreventDragReleaseWhenOneFingerOnPad",
    "QuickDragOn",
    "QuickDragInterval",
    "PopupsUnderneath",
    "PopupsSize",
};

// The settings key at a place in the table.
constexpr std::string_view SPPrefsKeyName(SPPrefsKey key) { return SPPrefsKeys[static_cast<size_t>(key)]; }

// The keys of the application's domain outside the table: the three the kit's pop-up window
// reads and the program registers, then those read without a registered value (hidden switches,
// bookkeeping keys, and the keys only the kit reads).
enum class SPExtraPrefsKey : size_t {
    VXPopupInitialAlpha,
    VXPopupFullAlpha,
    ClassicStyle,
    IgnoreFnKey,
    SuppressExternalModifiers,
    DragInactiveWindows,
    TestFeedURL,
    BetaUpdates,
    VXLogLevel,
    VXLogFiles,
    VXLogToFile,
    DisableToolTips,
    IgnoreTheme,
    AppleAquaColorVariant,
    PopupDistanceOverride,
    PrefsLastUsedPanel,
    ShortcutsDictionaryImported,
    ClicksPanelHasBeenShown,
    QFUsageHasRunBefore,
    VXStatusItemHideIcon,
    Count
};

inline constexpr std::array<std::string_view, static_cast<size_t>(SPExtraPrefsKey::Count)> SPExtraPrefsKeys = {
    "VXPopupInitialAlpha",
    "VXPopupFullAlpha",
    "ClassicStyle",
    "IgnoreFnKey",
    "SuppressExternalModifiers",
    "DragInactiveWindows",
    "TestFeedURL",
    "BetaUpdates",
    "VXLogLevel",
    "VXLogFiles",
    "VXLogToFile",
    "DisableToolTips",
    "IgnoreTheme",
    "AppleAquaColorVariant",
    "PopupDistanceOverride",
    "PrefsLastUsedPanel",
    "ShortcutsDictionaryImported",
    "ClicksPanelHasBeenShown",
    "QFUsageHasRunBefore",
    "VXStatusItemHideIcon",
};

constexpr std::string_view SPPrefsKeyName(SPExtraPrefsKey key) { return SPExtraPrefsKeys[static_cast<size_t>(key)]; }

// Whether the program declares a key: one of the two lists above, or a shortcut's key
// ("SPShortcut." followed by an identifier).
bool SPIsDeclaredPrefsKey(std::string_view key);

// The key itself. In debug builds a key nobody declared stops the program here, naming the key,
// so that a mistyped key read or observed by name fails at once instead of reading as unset.
std::string_view SPDeclaredPrefsKey(std::string_view key);

// The shared defaults controller's key path of a settings key ("values." + key); text is checked
// as SPDeclaredPrefsKey checks it.
std::string SPPrefsKeyPath(std::string_view key);
inline std::string SPPrefsKeyPath(SPPrefsKey key) { return SPPrefsKeyPath(SPPrefsKeyName(key)); }
inline std::string SPPrefsKeyPath(SPExtraPrefsKey key) { return SPPrefsKeyPath(SPPrefsKeyName(key)); }
