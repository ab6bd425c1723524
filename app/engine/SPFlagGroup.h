#pragma once

#include "platform/foundation/Observable.h"

#include <cstdint>

// Holds a bit mask of flags, initially none; "flags" and "noSelection" are observable. Written
// on the main thread only (checked in debug builds).
class SPFlagGroup : public platform::Observable {
public:
    SPFlagGroup();

    uint64_t flags() const { return flags_; }
    // Replaces the whole mask.
    void setFlags(uint64_t flags);
    // YES adds the mask's bits, NO clears them.
    virtual void twiddleFlags(uint64_t mask, bool state);

    bool isNoSelection() const { return flags_ == 0; }
    void setNoSelection() { setFlags(0); }

private:
    uint64_t flags_ = 0;
};
