#pragma once

#include <string_view>

class SPClick;
class SPMouseTapState;

// What the click decision asks of the engine. Main thread.
class SPClickIntelligenceEngine {
public:
    virtual ~SPClickIntelligenceEngine() = default;
    // The entry of the click table with this name ("Popup", "Auto-Drag", "Click"); nullptr when
    // there is none.
    virtual SPClick* clickNamed(std::string_view name) = 0;
    // The click machine's selected click.
    virtual SPClick* selectedClick() const = 0;
    // A modifier is latched for more than one click.
    virtual bool lockModifier() const = 0;
    // The click machine holds the drop of a drag in progress.
    virtual bool isDragging() const = 0;
    // The tap, for the fingers of the movement under way.
    virtual const SPMouseTapState& mouseTap() const = 0;
};
