#pragma once

// The accessibility interface's names of attributes, roles, subroles and actions that this
// program and its simulated desktop use. Any other name works as well; these only save typing.
namespace platform::ax {

// Attributes.
inline constexpr const char* kRole = "AXRole";
inline constexpr const char* kSubrole = "AXSubrole";
inline constexpr const char* kTitle = "AXTitle";
inline constexpr const char* kValue = "AXValue";
inline constexpr const char* kEnabled = "AXEnabled";
inline constexpr const char* kSelected = "AXSelected";
inline constexpr const char* kMain = "AXMain";
inline constexpr const char* kPosition = "AXPosition";
inline constexpr const char* kSize = "AXSize";
inline constexpr const char* kFrame = "AXFrame";
inline constexpr const char* kParent = "AXParent";
inline constexpr const char* kChildren = "AXChildren";
inline constexpr const char* kSelectedChildren = "AXSelectedChildren";
inline constexpr const char* kWindow = "AXWindow";
inline constexpr const char* kTopLevelUIElement = "AXTopLevelUIElement";
inline constexpr const char* kWindows = "AXWindows";
inline constexpr const char* kMainWindow = "AXMainWindow";
inline constexpr const char* kMenuBar = "AXMenuBar";
inline constexpr const char* kFocusedApplication = "AXFocusedApplication";
inline constexpr const char* kCloseButton = "AXCloseButton";
inline constexpr const char* kZoomButton = "AXZoomButton";
inline constexpr const char* kMinimizeButton = "AXMinimizeButton";
inline constexpr const char* kToolbarButton = "AXToolbarButton";

// Roles.
inline constexpr const char* kApplicationRole = "AXApplication";
inline constexpr const char* kSystemWideRole = "AXSystemWide";
inline constexpr const char* kWindowRole = "AXWindow";
inline constexpr const char* kMenuBarRole = "AXMenuBar";
inline constexpr const char* kMenuBarItemRole = "AXMenuBarItem";
inline constexpr const char* kMenuRole = "AXMenu";
inline constexpr const char* kMenuItemRole = "AXMenuItem";
inline constexpr const char* kButtonRole = "AXButton";

// Subroles.
inline constexpr const char* kStandardWindowSubrole = "AXStandardWindow";
inline constexpr const char* kCloseButtonSubrole = "AXCloseButton";
inline constexpr const char* kMinimizeButtonSubrole = "AXMinimizeButton";
inline constexpr const char* kZoomButtonSubrole = "AXZoomButton";
inline constexpr const char* kToolbarButtonSubrole = "AXToolbarButton";

// Actions.
inline constexpr const char* kPressAction = "AXPress";

}  // namespace platform::ax
