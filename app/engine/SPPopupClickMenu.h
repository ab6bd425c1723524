#pragma once

#include "VXKit/foundation/VXPoint.h"
#include "platform/events/Event.h"

#include <functional>
#include <memory>

class SPClickEvent;
class SPEngine;

// The pop-up click menu as the engine drives it: shown when "Popup" is performed, told of every
// click, and handed the mouse events while the pointer override is on. The application interface
// implements it and registers its factory at start-up; until then the engine gets a menu that
// never shows. Main thread: the factory's setter and make check it, and an implementation checks
// it at the entry of each operation.
class SPPopupClickMenu {
public:
    using Factory = std::function<std::unique_ptr<SPPopupClickMenu>(SPEngine& engine)>;

    virtual ~SPPopupClickMenu() = default;

    // A pop-up is shown; the pointer is over it; the pointer is over one of its buttons.
    virtual bool isAlive() const = 0;
    virtual bool isMouseInPopup() const = 0;
    virtual bool isMouseActiveInPopup() const = 0;
    virtual void cancelPopup() = 0;
    // Around every click the engine uses; a null event is a quick drag's bookkeeping.
    virtual void engineWillClickWithEvent(SPClickEvent* event) = 0;
    virtual void engineDidClickWithEvent(SPClickEvent* event) = 0;
    virtual void clickCompletedWithEvent(SPClickEvent& event) = 0;
    // A mouse event while the pointer override is on; true swallows it.
    virtual bool mouseEventDuringOverride(platform::Event& event, platform::EventType type,
                                          const VXPoint& location) = 0;
    // The buttons' scale (0…1) and whether the pop-up prefers to hang below its place; the
    // engine keeps them equal to the settings "PopupsSize" and "PopupsUnderneath".
    virtual void setPopupSize(double size) = 0;
    virtual void setPopupUnder(bool under) = 0;

    // The factory the application registers (an empty one restores the default).
    static void setFactory(Factory factory);
    static std::unique_ptr<SPPopupClickMenu> make(SPEngine& engine);
};
