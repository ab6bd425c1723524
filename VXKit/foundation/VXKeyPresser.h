#pragma once

#include <cstdint>

// Cut, copy and paste by their keys: each presses Command and the key (X, C or V by key
// position) on the main queue 0.05 s later and returns at once.
class VXKeyPresser {
public:
    static constexpr uint16_t kKeyCodeX = 7;
    static constexpr uint16_t kKeyCodeC = 8;
    static constexpr uint16_t kKeyCodeV = 9;

    static void pressCommandX();
    static void pressCommandC();
    static void pressCommandV();

private:
    static void pressCommandLater(uint16_t keyCode);
};
