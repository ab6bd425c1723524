#pragma once

#include "platform/ui/Color.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The program's settings keys, in their fixed order: components name a key by its place in the
// table (SPPrefsKeys below). Every key is a plain user-defaults key of the application's domain.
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

// What a setting holds, as the program reads it.
enum class SPPrefsType {
    boolean,
    integer,
    real,   // seconds, points or a fraction; kept as a single-precision number
    count,  // an unsigned 64-bit number
    string,
    colour,  // data: the archive of a colour
    array,
    dictionary,
    integerOrString,  // a build number, as the information property list has it
};

// The numbers a real setting may take; the reader clamps a stored value into them.
struct SPPrefsRange {
    double minimum;
    double maximum;
};

// What a key registers, so that it reads so until the user sets it: nothing, a number of the
// key's type (booleans as NO and YES), a text, a colour, an empty collection of the key's type,
// or the configuration list of that name as it reads at registration.
struct SPPrefsDefault {
    enum class Kind { none, number, text, colour, empty, configList };
    Kind kind = Kind::none;
    double number = 0;
    std::string_view text;
    platform::Color colour;

    constexpr SPPrefsDefault() = default;
    constexpr SPPrefsDefault(bool b) : kind(Kind::number), number(b ? 1 : 0) {}
    constexpr SPPrefsDefault(int n) : kind(Kind::number), number(n) {}
    constexpr SPPrefsDefault(double n) : kind(Kind::number), number(n) {}
    constexpr SPPrefsDefault(const char* s) : kind(Kind::text), text(s) {}
    constexpr SPPrefsDefault(platform::Color c) : kind(Kind::colour), colour(c) {}
    static constexpr SPPrefsDefault emptyCollection() { return make(Kind::empty, {}); }
    static constexpr SPPrefsDefault configList(std::string_view name) { return make(Kind::configList, name); }
    constexpr bool isRegistered() const { return kind != Kind::none; }

private:
    static constexpr SPPrefsDefault make(Kind kind, std::string_view text) {
        SPPrefsDefault d;
        d.kind = kind;
        d.text = text;
        return d;
    }
};

// One row of the settings-key table: the key, what it holds, what it registers and the range
// of a number. The only home of these facts: registration, the typed reader (SPPrefs), the
// preferences and the documentation of scenarios take them from here.
struct SPPrefsKeyRow {
    std::string_view name;
    SPPrefsType type;
    SPPrefsDefault registered = {};
    std::optional<SPPrefsRange> range = std::nullopt;
};

namespace SPPrefsTable {
using T = SPPrefsType;
using R = SPPrefsRange;
inline constexpr SPPrefsDefault kUnregistered{};
inline constexpr SPPrefsDefault kEmpty = SPPrefsDefault::emptyCollection();
}  // namespace SPPrefsTable

inline constexpr std::array<SPPrefsKeyRow, static_cast<size_t>(SPPrefsKey::Count)> SPPrefsKeys = [] {
    using namespace SPPrefsTable;
    return std::array<SPPrefsKeyRow, static_cast<size_t>(SPPrefsKey::Count)>{{
        {"AutoClickOn", T::boolean, false},
        {"DefaultClick", T::integer, 0},  // written as a boolean
        {"DwellTimeSeconds", T::real, 0.6, R{0.05, 10}},
        {"MoveDistancePixels", T::real, 10.0, R{1, 100}},
        {"DwellDistancePixels", T::real, 2.0, R{0, 50}},
        {"ResponsivenessSliderSetting", T::real, 3.0, R{-1, 4}},
        {"AdvancedPrefsOn", T::boolean},
        {"AdvancedPrefsKeepOn", T::boolean},
        {"SP2HasRunTutorial", T::boolean},
        {"AppVersion", T::integerOrString},
        {"AvoidEdgesWhenDragging", T::boolean},
        {"AlwaysLockDrag", T::boolean, false},
        {"ModifiersOn", T::boolean, true},
        {"ExtraShortcuts", T::boolean},
        {"PrefsFloatOnTop", T::boolean, true},
        {"EnableTablet", T::boolean, true},
        {"ActivationInterval", T::real, 1.0, R{0.2, 10}},
        {"StatusItemHover", T::boolean, true},
        {"ClicksPanelEnabled", T::boolean},
        {"ClicksPanelShown", T::boolean, false},
        {"ClicksPanelClicks", T::array, SPPrefsDefault::configList("DefaultPanelClicks")},
        {"ClicksPanelShowLockButton", T::boolean, true},
        {"ClicksPanelShowRevertButton", T::boolean},
        {"ClicksPanelOpacity2", T::real, 0.9, R{0.2, 1}},
        {"ClicksPanelStyle", T::integer, 0},
        {"ClicksPanelSize", T::real, 0.33, R{0, 1}},
        {"ClicksPanelAutoHide", T::boolean},
        {"ClicksPanelFadeInterval", T::real, 2.0},
        {"SoundsOn", T::boolean, true},
        {"SoundsVolume", T::real, 0.5, R{0, 1}},
        {"SoundsClick", T::string, "Click 1"},
        {"SoundsDragDrop", T::string, "Default"},
        {"AnimationOn", T::boolean, true},
        {"AnimationCountdownOn", T::boolean, true},
        {"AnimationColor", T::colour, platform::Color{0.7411, 0, 0.7411, 1}},
        {"AnimationSize", T::real, 0.2, R{0, 1}},
        {"SymbolsOn", T::boolean, true},
        {"AutoDragOn", T::boolean, true},
        {"ApplicationList", T::array, kEmpty},
        {"ApplicationFilterType", T::integer, 0},
        {"ApplicationFilterBlockAll", T::boolean, true},
        {"ShortcutsDictionary", T::dictionary, kEmpty},
        {"ClickCountDwell", T::count, 0},
        {"ClickCountManual", T::count, 0},
        {"ClickCountOn", T::boolean, true},
        {"PreventClickWhenOneFingerOnPad", T::integer, 0},
        {"PreventDragReleaseWhenOneFingerOnPad", T::integer, 0},
        {"QuickDragOn", T::boolean, false},
        {"QuickDragInterval", T::real, 0.75, R{0, 5}},
        {"PopupsUnderneath", T::boolean, false},
        {"PopupsSize", T::real, 0.33, R{0, 1}},
    }};
}();

// The settings key at a place in the table.
constexpr const SPPrefsKeyRow& SPPrefsKeyRowOf(SPPrefsKey key) { return SPPrefsKeys[static_cast<size_t>(key)]; }
constexpr std::string_view SPPrefsKeyName(SPPrefsKey key) { return SPPrefsKeyRowOf(key).name; }

// The keys of the application's domain outside the table: the three the kit's pop-up window
// reads and the program registers, then those read without a registered value (hidden switches,
// bookkeeping keys, and the keys only the kit and the windows keep: the cursors learnt, the
// clicks panel's frame).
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
    VXCursorKnownHashes,
    VXCursorArrowHashes,
    VXCursorBeamHashes,
    VXCursorBlankHashes,
    ClicksPanelWindowFrame,
    Count
};

inline constexpr std::array<SPPrefsKeyRow, static_cast<size_t>(SPExtraPrefsKey::Count)> SPExtraPrefsKeys = [] {
    using namespace SPPrefsTable;
    return std::array<SPPrefsKeyRow, static_cast<size_t>(SPExtraPrefsKey::Count)>{{
        {"VXPopupInitialAlpha", T::real, 0.4, R{0, 1}},
        {"VXPopupFullAlpha", T::real, 0.9, R{0, 1}},
        {"ClassicStyle", T::boolean, true},
        {"IgnoreFnKey", T::boolean},
        {"SuppressExternalModifiers", T::boolean},
        {"DragInactiveWindows", T::boolean},
        {"TestFeedURL", T::string},
        {"BetaUpdates", T::boolean},
        {"VXLogLevel", T::integer},
        {"VXLogFiles", T::array},
        {"VXLogToFile", T::boolean},
        {"DisableToolTips", T::boolean},
        {"IgnoreTheme", T::boolean},
        {"AppleAquaColorVariant", T::integer},
        {"PopupDistanceOverride", T::real},
        {"PrefsLastUsedPanel", T::string},
        {"ShortcutsDictionaryImported", T::boolean},
        {"ClicksPanelHasBeenShown", T::boolean},
        {"QFUsageHasRunBefore", T::boolean},
        {"VXStatusItemHideIcon", T::boolean},
        {"VXCursorKnownHashes", T::array},
        {"VXCursorArrowHashes", T::array},
        {"VXCursorBeamHashes", T::array},
        {"VXCursorBlankHashes", T::array},
        {"Window Frame ClicksPanel", T::array},
    }};
}();

constexpr const SPPrefsKeyRow& SPPrefsKeyRowOf(SPExtraPrefsKey key) {
    return SPExtraPrefsKeys[static_cast<size_t>(key)];
}
constexpr std::string_view SPPrefsKeyName(SPExtraPrefsKey key) { return SPPrefsKeyRowOf(key).name; }

// The row of a key of the two tables above, or null.
const SPPrefsKeyRow* SPPrefsKeyRowNamed(std::string_view key);

// Whether the program declares a key: one of the two tables above, or a shortcut's key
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
