#pragma once

#include "app/engine/SPSelection.h"

#include <functional>

// Mirrors a boolean property of another object ("Lock" on the engine's "lockCurrentClick",
// "On-Off" on "stillpressOn"): every change the object announces at the key path is a change of
// "selected". The object and its accessors outlive the selection.
class SPKeyedSelection : public SPSelection {
public:
    SPKeyedSelection(std::string name, platform::Observable& object, std::string keyPath, std::function<bool()> get,
                     std::function<void(bool)> set);

    platform::Observable& object() const { return object_; }
    const std::string& keyPath() const { return keyPath_; }
    bool invert() const { return invert_; }
    void setInvert(bool invert) { setValueForKey("invert", invert_, invert); }

    // The property, negated when inverted.
    bool isSelected() const override;
    void setSelected(bool selected) override;

    std::string description() const override;

protected:
    platform::Observable* observableForKey(std::string_view key) override;

private:
    platform::Observable& object_;
    const std::string keyPath_;
    const std::function<bool()> get_;
    const std::function<void(bool)> set_;
    bool invert_ = false;
};
