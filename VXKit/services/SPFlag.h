#pragma once

// A one-bit busy flag, lowered when made. It has no lock: its owner guards it.
class SPFlag {
public:
    // False, changing nothing, when the flag is already raised; otherwise raises it.
    bool tryRaise();
    void lower() { on_ = false; }
    bool on() const { return on_; }

private:
    bool on_ = false;
};
