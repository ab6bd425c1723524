#include "platform/x11/AtspiRoleTable.h"

#include <algorithm>
#include <iterator>

namespace platform::x11 {

namespace {

struct Row {
    AtspiRole role;
    AXRoleNames names;
    AtspiRoleTable::ValueKind value = AtspiRoleTable::ValueKind::None;
};

using Value = AtspiRoleTable::ValueKind;

// The table; roles not listed are "AXUnknown".
constexpr Row kRows[] = {
    {ATSPI_ROLE_APPLICATION, {"AXApplication"}},
    {ATSPI_ROLE_FRAME, {"AXWindow", "AXStandardWindow"}},
    {ATSPI_ROLE_WINDOW, {"AXWindow", "AXUnknown"}},
    {ATSPI_ROLE_DIALOG, {"AXWindow", "AXDialog"}},
    {ATSPI_ROLE_ALERT, {"AXWindow", "AXDialog"}},
    {ATSPI_ROLE_FILE_CHOOSER, {"AXWindow", "AXDialog"}},
    {ATSPI_ROLE_COLOR_CHOOSER, {"AXWindow", "AXDialog"}},
    {ATSPI_ROLE_PUSH_BUTTON, {"AXButton"}},
    {ATSPI_ROLE_PUSH_BUTTON_MENU, {"AXMenuButton"}},
    {ATSPI_ROLE_TOGGLE_BUTTON, {"AXCheckBox", "AXToggle"}, Value::Checked},
    {ATSPI_ROLE_CHECK_BOX, {"AXCheckBox"}, Value::Checked},
    {ATSPI_ROLE_RADIO_BUTTON, {"AXRadioButton"}, Value::Checked},
    {ATSPI_ROLE_MENU_BAR, {"AXMenuBar"}},
    {ATSPI_ROLE_MENU, {"AXMenu"}},
    {ATSPI_ROLE_POPUP_MENU, {"AXMenu"}},
    {ATSPI_ROLE_MENU_ITEM, {"AXMenuItem"}},
    {ATSPI_ROLE_CHECK_MENU_ITEM, {"AXMenuItem"}},
    {ATSPI_ROLE_RADIO_MENU_ITEM, {"AXMenuItem"}},
    {ATSPI_ROLE_TEAROFF_MENU_ITEM, {"AXMenuItem"}},
    {ATSPI_ROLE_TEXT, {"AXTextArea"}, Value::Text},
    {ATSPI_ROLE_ENTRY, {"AXTextField"}, Value::Text},
    {ATSPI_ROLE_PASSWORD_TEXT, {"AXTextField", "AXSecureTextField"}},
    {ATSPI_ROLE_SPIN_BUTTON, {"AXIncrementor"}, Value::Number},
    {ATSPI_ROLE_SCROLL_BAR, {"AXScrollBar"}, Value::Number},
    {ATSPI_ROLE_SLIDER, {"AXSlider"}, Value::Number},
    {ATSPI_ROLE_PROGRESS_BAR, {"AXProgressIndicator"}, Value::Number},
    {ATSPI_ROLE_LEVEL_BAR, {"AXLevelIndicator"}, Value::Number},
    {ATSPI_ROLE_COMBO_BOX, {"AXPopUpButton"}},
    {ATSPI_ROLE_LABEL, {"AXStaticText"}},
    {ATSPI_ROLE_STATIC, {"AXStaticText"}},
    {ATSPI_ROLE_CAPTION, {"AXStaticText"}},
    {ATSPI_ROLE_ICON, {"AXImage"}},
    {ATSPI_ROLE_IMAGE, {"AXImage"}},
    {ATSPI_ROLE_ANIMATION, {"AXBusyIndicator"}},
    {ATSPI_ROLE_LINK, {"AXLink"}},
    {ATSPI_ROLE_HEADING, {"AXHeading"}},
    {ATSPI_ROLE_PAGE_TAB_LIST, {"AXTabGroup"}},
    {ATSPI_ROLE_PAGE_TAB, {"AXRadioButton", "AXTabButton"}},
    {ATSPI_ROLE_TOOL_BAR, {"AXToolbar"}},
    {ATSPI_ROLE_SCROLL_PANE, {"AXScrollArea"}},
    {ATSPI_ROLE_SPLIT_PANE, {"AXSplitGroup"}},
    {ATSPI_ROLE_TABLE, {"AXTable"}},
    {ATSPI_ROLE_TREE_TABLE, {"AXOutline"}},
    {ATSPI_ROLE_TREE, {"AXOutline"}},
    {ATSPI_ROLE_TABLE_ROW, {"AXRow"}},
    {ATSPI_ROLE_TABLE_CELL, {"AXCell"}},
    {ATSPI_ROLE_TABLE_COLUMN_HEADER, {"AXButton", "AXSortButton"}},
    {ATSPI_ROLE_COLUMN_HEADER, {"AXButton", "AXSortButton"}},
    {ATSPI_ROLE_LIST, {"AXList"}},
    {ATSPI_ROLE_LIST_BOX, {"AXList"}},
    {ATSPI_ROLE_LIST_ITEM, {"AXCell"}},
    {ATSPI_ROLE_TOOL_TIP, {"AXHelpTag"}},
    {ATSPI_ROLE_DOCUMENT_FRAME, {"AXWebArea"}},
    {ATSPI_ROLE_DOCUMENT_WEB, {"AXWebArea"}},
    {ATSPI_ROLE_PANEL, {"AXGroup"}},
    {ATSPI_ROLE_FILLER, {"AXGroup"}},
    {ATSPI_ROLE_SECTION, {"AXGroup"}},
    {ATSPI_ROLE_GROUPING, {"AXGroup"}},
    {ATSPI_ROLE_FORM, {"AXGroup"}},
    {ATSPI_ROLE_PARAGRAPH, {"AXGroup"}},
    {ATSPI_ROLE_STATUS_BAR, {"AXGroup"}},
    {ATSPI_ROLE_VIEWPORT, {"AXGroup"}},
    {ATSPI_ROLE_CANVAS, {"AXGroup"}},
    {ATSPI_ROLE_DRAWING_AREA, {"AXGroup"}},
    {ATSPI_ROLE_SEPARATOR, {"AXSplitter"}},
};

const Row* rowOf(AtspiRole role) {
    auto found = std::find_if(std::begin(kRows), std::end(kRows), [&](const Row& row) { return row.role == role; });
    return found == std::end(kRows) ? nullptr : found;
}

}  // namespace

AXRoleNames AtspiRoleTable::namesOf(AtspiRole role, const Context& context) {
    const bool inMenuBar = context.parentRole == ATSPI_ROLE_MENU_BAR;
    if (isMenuItem(role) || (role == ATSPI_ROLE_MENU && context.hasAction))
        return {inMenuBar ? "AXMenuBarItem" : "AXMenuItem"};
    if (role == ATSPI_ROLE_TEXT) return {context.singleLine ? "AXTextField" : "AXTextArea"};
    const Row* row = rowOf(role);
    return row ? row->names : AXRoleNames{};
}

bool AtspiRoleTable::isWindow(AtspiRole role) {
    const Row* row = rowOf(role);
    return row && std::string_view(row->names.role) == "AXWindow";
}

bool AtspiRoleTable::isMenuItem(AtspiRole role) {
    return role == ATSPI_ROLE_MENU_ITEM || role == ATSPI_ROLE_CHECK_MENU_ITEM || role == ATSPI_ROLE_RADIO_MENU_ITEM ||
           role == ATSPI_ROLE_TEAROFF_MENU_ITEM;
}

bool AtspiRoleTable::isMenu(AtspiRole role) {
    return isMenuItem(role) || role == ATSPI_ROLE_MENU || role == ATSPI_ROLE_POPUP_MENU || role == ATSPI_ROLE_MENU_BAR;
}

AtspiRoleTable::ValueKind AtspiRoleTable::valueKindOf(AtspiRole role) {
    const Row* row = rowOf(role);
    return row ? row->value : ValueKind::None;
}

bool AtspiRoleTable::isPressAction(const std::string& name) {
    return name == "click" || name == "press" || name == "activate" || name == "toggle" || name == "jump";
}

}  // namespace platform::x11
