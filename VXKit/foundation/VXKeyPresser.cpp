#include "VXKit/foundation/VXKeyPresser.h"

#include "VXKit/foundation/VXSyntheticEvents.h"
#include "platform/foundation/time/Dispatch.h"

void VXKeyPresser::pressCommandLater(uint16_t keyCode) {
    platform::dispatch::afterMain(0.05, [keyCode] { VXPressKeyWithCommand(keyCode); });
}

void VXKeyPresser::pressCommandX() { pressCommandLater(kKeyCodeX); }
void VXKeyPresser::pressCommandC() { pressCommandLater(kKeyCodeC); }
void VXKeyPresser::pressCommandV() { pressCommandLater(kKeyCodeV); }
