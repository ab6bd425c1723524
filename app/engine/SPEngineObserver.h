#pragma once

#include <string_view>

// Hears of what the engine does that its user notices besides the events it posts: the click
// about to be posted, a refused click and why, a symbol shown. The run's transcript is one.
// Called on the main thread or the clicker's queue; must not wait.
class SPEngineObserver {
public:
    virtual ~SPEngineObserver() = default;
    virtual void engineWillPostClick(std::string_view clickName) = 0;
    virtual void engineDidRefuseClick(std::string_view clickName, std::string_view reason) = 0;
    virtual void engineDidShowSymbol(std::string_view symbolName) = 0;

    // The observer in force (none: nobody hears); not owned.
    static SPEngineObserver* shared();
    static void setShared(SPEngineObserver* observer);
};
