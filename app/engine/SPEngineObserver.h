#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/ServiceSlot.h"

#include <string>
#include <string_view>
#include <vector>

// Hears of what the engine does that its user notices besides the events it posts: the click
// about to be posted, a refused click and why, a symbol shown, the pop-up click menu. The run's
// transcript is one. Called on the main thread or the clicker's queue; must not wait.
class SPEngineObserver {
public:
    virtual ~SPEngineObserver() = default;
    virtual void engineWillPostClick(std::string_view clickName) = 0;
    virtual void engineDidRefuseClick(std::string_view clickName, std::string_view reason) = 0;
    virtual void engineDidShowSymbol(std::string_view symbolName) = 0;
    // The pop-up click menu appeared with these clicks' buttons, pointing at a flipped place; a
    // button was chosen; it went away without a choice (the kit's reason of the abort, empty
    // when none was given). Main thread.
    virtual void popupDidAppear(const std::vector<std::string>& /*clickNames*/, platform::Point /*flippedLocation*/) {}
    virtual void popupDidChoose(std::string_view /*clickName*/) {}
    virtual void popupDidGo(std::string_view /*reason*/) {}

    // The observer in force (none: nobody hears); not owned.
    static SPEngineObserver* shared();
    // Where an observer puts itself in force, through a ServiceInstallation.
    static platform::ServiceSlot<SPEngineObserver>& slot();
};
