#include "platform/x11/XKeyboardMap.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib-xcb.h>
#include <X11/Xlib.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <map>
#include <vector>

namespace platform::x11 {

namespace {

struct KeyPosition {
    uint16_t keyCode;
    const char* xkbName;
};

// The program's key codes (key positions) and the XKB names of the same positions. The modifier
// keys are not here: they go by their keysyms.
constexpr KeyPosition kPositions[] = {
    {0, "AC01"},   {1, "AC02"},   {2, "AC03"},   {3, "AC04"},   {4, "AC06"},   {5, "AC05"},   {6, "AB01"},
    {7, "AB02"},   {8, "AB03"},   {9, "AB04"},   {10, "LSGT"},  {11, "AB05"},  {12, "AD01"},  {13, "AD02"},
    {14, "AD03"},  {15, "AD04"},  {16, "AD06"},  {17, "AD05"},  {18, "AE01"},  {19, "AE02"},  {20, "AE03"},
    {21, "AE04"},  {22, "AE06"},  {23, "AE05"},  {24, "AE12"},  {25, "AE09"},  {26, "AE07"},  {27, "AE11"},
    {28, "AE08"},  {29, "AE10"},  {30, "AD12"},  {31, "AD09"},  {32, "AD07"},  {33, "AD11"},  {34, "AD08"},
    {35, "AD10"},  {36, "RTRN"},  {37, "AC09"},  {38, "AC07"},  {39, "AC11"},  {40, "AC08"},  {41, "AC10"},
    {42, "BKSL"},  {43, "AB08"},  {44, "AB10"},  {45, "AB06"},  {46, "AB07"},  {47, "AB09"},  {48, "TAB"},
    {49, "SPCE"},  {50, "TLDE"},  {51, "BKSP"},  {53, "ESC"},   {64, "FK17"},  {65, "KPDL"},  {67, "KPMU"},
    {69, "KPAD"},  {71, "NMLK"},  {75, "KPDV"},  {76, "KPEN"},  {78, "KPSU"},  {79, "FK18"},  {80, "FK19"},
    {81, "KPEQ"},  {82, "KP0"},   {83, "KP1"},   {84, "KP2"},   {85, "KP3"},   {86, "KP4"},   {87, "KP5"},
    {88, "KP6"},   {89, "KP7"},   {90, "FK20"},  {91, "KP8"},   {92, "KP9"},   {96, "FK05"},  {97, "FK06"},
    {98, "FK07"},  {99, "FK03"},  {100, "FK08"}, {101, "FK09"}, {103, "FK11"}, {105, "FK13"}, {106, "FK16"},
    {107, "FK14"}, {109, "FK10"}, {111, "FK12"}, {113, "FK15"}, {114, "INS"},  {115, "HOME"}, {116, "PGUP"},
    {117, "DELE"}, {118, "FK04"}, {119, "END"},  {120, "FK02"}, {121, "PGDN"}, {122, "FK01"}, {123, "LEFT"},
    {124, "RGHT"}, {125, "DOWN"}, {126, "UP"},
};

struct ModifierKey {
    xkb_keysym_t keysym;
    uint16_t keyCode;
    EventFlags flag;
};

// Command is Control, Control is Super, Option is Alt (AltGr its right key), Shift is Shift.
constexpr ModifierKey kModifierKeys[] = {
    {XKB_KEY_Control_L, kKeyCodeCommand, kEventFlagMaskCommand},
    {XKB_KEY_Control_R, kKeyCodeRightCommand, kEventFlagMaskCommand},
    {XKB_KEY_Super_L, kKeyCodeControl, kEventFlagMaskControl},
    {XKB_KEY_Super_R, kKeyCodeRightControl, kEventFlagMaskControl},
    {XKB_KEY_Alt_L, kKeyCodeOption, kEventFlagMaskAlternate},
    {XKB_KEY_Meta_L, kKeyCodeOption, kEventFlagMaskAlternate},
    {XKB_KEY_Alt_R, kKeyCodeRightOption, kEventFlagMaskAlternate},
    {XKB_KEY_Meta_R, kKeyCodeRightOption, kEventFlagMaskAlternate},
    {XKB_KEY_ISO_Level3_Shift, kKeyCodeRightOption, kEventFlagMaskAlternate},
    {XKB_KEY_Shift_L, kKeyCodeShift, kEventFlagMaskShift},
    {XKB_KEY_Shift_R, kKeyCodeRightShift, kEventFlagMaskShift},
    {XKB_KEY_Caps_Lock, kKeyCodeCapsLock, kEventFlagMaskAlphaShift},
};

// A dead key's cap shows its accent.
constexpr std::pair<xkb_keysym_t, char16_t> kDeadKeyAccents[] = {
    {XKB_KEY_dead_grave, u'`'},          {XKB_KEY_dead_acute, u'\u00b4'},
    {XKB_KEY_dead_circumflex, u'^'},     {XKB_KEY_dead_tilde, u'~'},
    {XKB_KEY_dead_macron, u'\u00af'},    {XKB_KEY_dead_breve, u'\u02d8'},
    {XKB_KEY_dead_abovedot, u'\u02d9'},  {XKB_KEY_dead_diaeresis, u'\u00a8'},
    {XKB_KEY_dead_abovering, u'\u02da'}, {XKB_KEY_dead_doubleacute, u'\u02dd'},
    {XKB_KEY_dead_caron, u'\u02c7'},     {XKB_KEY_dead_cedilla, u'\u00b8'},
    {XKB_KEY_dead_ogonek, u'\u02db'},
};

std::u16string utf16(char32_t c) {
    if (c < 0x10000) return std::u16string(1, static_cast<char16_t>(c));
    c -= 0x10000;
    return {static_cast<char16_t>(0xd800 + (c >> 10)), static_cast<char16_t>(0xdc00 + (c & 0x3ff))};
}

std::u16string typedText(xkb_keysym_t keysym) {
    for (const auto& [dead, accent] : kDeadKeyAccents)
        if (dead == keysym) return std::u16string(1, accent);
    const uint32_t c = xkb_keysym_to_utf32(keysym);
    return c == 0 ? std::u16string() : utf16(c);
}

xkb_keysym_t firstKeysym(xkb_keymap* keymap, xkb_keycode_t key, xkb_layout_index_t layout) {
    const xkb_keysym_t* syms = nullptr;
    const int count = xkb_keymap_key_get_syms_by_level(keymap, key, layout, 0, &syms);
    return count > 0 ? syms[0] : XKB_KEY_NoSymbol;
}

// The layout names the server was given ("us,de") and their variants, from the root window.
std::vector<std::string> rulesNames(Display* display) {
    std::vector<std::string> fields;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_XKB_RULES_NAMES", True);
    if (property == None || XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 1024, False, XA_STRING,
                                               &type, &format, &count, &after, &data) != Success)
        return fields;
    if (data && format == 8) {
        const char* text = reinterpret_cast<const char*>(data);
        for (unsigned long i = 0; i < count;) {
            std::string field(text + i);
            i += field.size() + 1;
            fields.push_back(std::move(field));
        }
    }
    if (data) XFree(data);
    return fields;
}

std::string commaItem(const std::string& list, size_t index) {
    size_t begin = 0;
    for (size_t i = 0; i < index; ++i) {
        begin = list.find(',', begin);
        if (begin == std::string::npos) return "";
        ++begin;
    }
    return list.substr(begin, list.find(',', begin) - begin);
}

struct Keymap {
    xkb_context* context = nullptr;
    xkb_keymap* keymap = nullptr;
    xkb_state* state = nullptr;
    ~Keymap() {
        if (state) xkb_state_unref(state);
        if (keymap) xkb_keymap_unref(keymap);
        if (context) xkb_context_unref(context);
    }
};

}  // namespace

std::shared_ptr<const XKeyboardMap> XKeyboardMap::read(XConnection& connection) {
    if (connection.isLost()) return nullptr;
    Display* display = connection.display();
    xcb_connection_t* xcb = XGetXCBConnection(display);
    if (!xkb_x11_setup_xkb_extension(xcb, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                     XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        return nullptr;
    const int32_t device = xkb_x11_get_core_keyboard_device_id(xcb);
    Keymap xkb;
    xkb.context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    if (!xkb.context || device < 0) return nullptr;
    xkb.keymap = xkb_x11_keymap_new_from_device(xkb.context, xcb, device, XKB_KEYMAP_COMPILE_NO_FLAGS);
    if (!xkb.keymap) return nullptr;
    xkb.state = xkb_x11_state_new_from_device(xkb.keymap, xcb, device);
    if (!xkb.state) return nullptr;
    const xkb_layout_index_t layout = xkb_state_serialize_layout(xkb.state, XKB_STATE_LAYOUT_EFFECTIVE);

    auto map = std::make_shared<XKeyboardMap>();
    std::map<uint16_t, std::u16string> typed;
    for (const KeyPosition& position : kPositions) {
        const xkb_keycode_t key = xkb_keymap_key_by_name(xkb.keymap, position.xkbName);
        if (key == XKB_KEYCODE_INVALID || key > 255) continue;
        map->keyCodes_[key] = position.keyCode + 1;
        map->xKeyCodes_[position.keyCode] = static_cast<int16_t>(key);
        typed.emplace(position.keyCode, typedText(firstKeysym(xkb.keymap, key, layout)));
    }
    // Modifier keys by what they do, wherever they lie; the first key of a kind posts it.
    for (xkb_keycode_t key = xkb_keymap_min_keycode(xkb.keymap); key <= xkb_keymap_max_keycode(xkb.keymap) && key < 256;
         ++key) {
        const xkb_keysym_t keysym = firstKeysym(xkb.keymap, key, 0);
        for (const ModifierKey& modifier : kModifierKeys) {
            if (modifier.keysym != keysym) continue;
            map->keyCodes_[key] = modifier.keyCode + 1;
            map->modifierFlags_[key] = modifier.flag;
            if (map->xKeyCodes_[modifier.keyCode] == 0) map->xKeyCodes_[modifier.keyCode] = static_cast<int16_t>(key);
        }
    }
    // Which real modifier each kind of key sets, from the server's modifier map.
    if (XModifierKeymap* modifiers = XGetModifierMapping(display)) {
        for (int index = 0; index < 8; ++index) {
            const unsigned mask = 1u << index;
            for (int k = 0; k < modifiers->max_keypermod; ++k) {
                const KeyCode key = modifiers->modifiermap[index * modifiers->max_keypermod + k];
                if (key == 0) continue;
                const xkb_keysym_t keysym = firstKeysym(xkb.keymap, key, 0);
                const EventFlags flag = map->modifierFlags_[key];
                if (flag == kEventFlagMaskCommand) map->commandMask_ |= mask;
                if (flag == kEventFlagMaskControl) map->controlMask_ |= mask;
                if (flag == kEventFlagMaskShift) map->shiftMask_ |= mask;
                if (flag == kEventFlagMaskAlternate && keysym != XKB_KEY_ISO_Level3_Shift) map->optionMask_ |= mask;
                if (keysym == XKB_KEY_Num_Lock) map->numLockMask_ |= mask;
                if (keysym == XKB_KEY_Caps_Lock) map->lockMask_ |= mask;
            }
        }
        XFreeModifiermap(modifiers);
    }
    if (map->lockMask_ == 0) map->lockMask_ = LockMask;
    map->keyLayout_ = std::make_shared<const KeyLayout>(std::move(typed));
    if (const char* name = xkb_keymap_layout_get_name(xkb.keymap, layout)) map->layoutName_ = name;
    const std::vector<std::string> rules = rulesNames(display);
    const std::string layoutCode = rules.size() > 2 ? commaItem(rules[2], layout) : "";
    const std::string variant = rules.size() > 3 ? commaItem(rules[3], layout) : "";
    map->layoutIdentifier_ = "xkb." + (layoutCode.empty() ? std::to_string(layout) : layoutCode) +
                             (variant.empty() ? "" : "(" + variant + ")");
    if (map->layoutName_.empty()) map->layoutName_ = layoutCode;
    return map;
}

std::optional<uint8_t> XKeyboardMap::xKeyCode(uint16_t keyCode) const {
    if (keyCode >= xKeyCodes_.size() || xKeyCodes_[keyCode] == 0) return std::nullopt;
    return static_cast<uint8_t>(xKeyCodes_[keyCode]);
}

std::optional<uint16_t> XKeyboardMap::keyCode(uint8_t xKeyCode) const {
    if (keyCodes_[xKeyCode] == 0) return std::nullopt;
    return static_cast<uint16_t>(keyCodes_[xKeyCode] - 1);
}

unsigned XKeyboardMap::xModifiers(EventFlags flags) const {
    return ((flags & kEventFlagMaskCommand) ? commandMask_ : 0) | ((flags & kEventFlagMaskControl) ? controlMask_ : 0) |
           ((flags & kEventFlagMaskAlternate) ? optionMask_ : 0) | ((flags & kEventFlagMaskShift) ? shiftMask_ : 0);
}

EventFlags XKeyboardMap::eventFlags(unsigned xModifiers) const {
    return ((xModifiers & commandMask_) ? kEventFlagMaskCommand : 0) |
           ((xModifiers & controlMask_) ? kEventFlagMaskControl : 0) |
           ((xModifiers & optionMask_) ? kEventFlagMaskAlternate : 0) |
           ((xModifiers & shiftMask_) ? kEventFlagMaskShift : 0);
}

}  // namespace platform::x11
