#pragma once

#include "platform/ui/ValueTransformer.h"

// Click name → the name the user reads: the entry of the bundle's "DisplayNames" dictionary in
// Config.plist (read from the file once per transformer, without the user's settings), or the
// click name itself when there is none. Other values give null.
class ActionNameTransformer : public platform::ValueTransformer {
public:
    ActionNameTransformer();
    platform::Value transformedValue(const platform::Value& value) const override;

private:
    platform::Dictionary displayNames_;
};
