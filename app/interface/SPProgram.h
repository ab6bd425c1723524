#pragma once

#include <functional>
#include <memory>
#include <string>

class SPEngineDelegate;

// The program inside the session the composition root made, as the application's start would
// run it: registers the settings' defaults, makes and starts the engine; and stops it again
// before the session ends.
class SPProgram {
public:
    // Where the program tells what its user would notice that is not an event it posts (the
    // guides it opens).
    using LineSink = std::function<void(const std::string& kind, const std::string& text)>;

    explicit SPProgram(LineSink lines);
    ~SPProgram();
    SPProgram(const SPProgram&) = delete;
    SPProgram& operator=(const SPProgram&) = delete;

    // The settings' registered values; before anyone listens for changes of settings, since
    // registering is not a change the user made.
    static void registerSettings();

    void start();
    // Selects a click of the click table by name, as the clicks panel does; false for a name
    // the table does not have.
    bool choose(const std::string& clickName);
    // Stops the engine and the hit-test worker; runs at most once.
    void stop();

private:
    LineSink lines_;
    std::shared_ptr<SPEngineDelegate> delegate_;
    bool started_ = false;
};
