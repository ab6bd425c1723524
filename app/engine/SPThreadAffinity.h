#pragma once

#include <cassert>
#include <thread>

// The thread an object was made on. Selection state is written on the main thread only, where
// the engine makes the model: its observers (bound panel buttons, the engine's modifier handler
// that writes the tap's drag flags) must never run on a worker. Checked in debug builds.
class SPThreadAffinity {
public:
    void checkWriter() const {
        assert(std::this_thread::get_id() == owner_ &&
               "selection state is written on the main thread only");
    }

private:
    std::thread::id owner_ = std::this_thread::get_id();
};
