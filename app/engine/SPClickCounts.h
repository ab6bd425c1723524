#pragma once

#include "platform/foundation/Observable.h"
#include "platform/foundation/WeakSelf.h"

#include <cstdint>
#include <memory>

// The clicks the program made and those the user made by hand, kept across launches in
// "ClickCountDwell" and "ClickCountManual". Each release is counted 0.1 s after it was seen,
// while "ClickCountOn" is on; a reset drops the next increment (the release of the click that
// pressed the reset button, on its way when the reset came). A save adds what was counted since
// the last one to what the settings file holds by then, so that copies of the program counting
// on one home add up; a reset sets both to 0. Observers hear "stillpressCount" and
// "manualClickCount". Main thread.
class SPClickCounts : public platform::Observable {
public:
    static constexpr double kCountDelay = 0.1;

    SPClickCounts();

    uint64_t stillpressCount() const { return stillpressCount_; }
    uint64_t manualClickCount() const { return manualClickCount_; }

    void loadClickCounts();
    void saveClickCounts();
    void resetClickCounts();
    void incrementStillpressCount();
    void userPerformedManualClick();

private:
    void countLater(const char* key, uint64_t SPClickCounts::*count);

    uint64_t stillpressCount_ = 0;
    uint64_t manualClickCount_ = 0;
    // The counts as last loaded or saved: what a save has to add is the rest.
    uint64_t savedStillpressCount_ = 0;
    uint64_t savedManualClickCount_ = 0;
    bool ignoreCount_ = false;
    // Lets a pending increment find out that the counts are gone.
    platform::WeakSelf<SPClickCounts> self_{this};
};
