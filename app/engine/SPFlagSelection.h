#pragma once

#include "app/engine/SPSelection.h"

class SPFlagGroup;

// Stands for one mask of a flag group: selected while any of its bits is set. The group
// outlives it.
class SPFlagSelection : public SPSelection {
public:
    SPFlagSelection(std::string name, uint64_t mask, SPFlagGroup& group);

    SPFlagGroup& group() const { return group_; }
    uint64_t mask() const { return mask_; }

    bool isSelected() const override;
    // Twiddles the mask in the group: in the modifier group, selecting one replaces any other.
    void setSelected(bool selected) override;

    std::string description() const override;

protected:
    platform::Observable* observableForKey(std::string_view key) override;

private:
    SPFlagGroup& group_;
    const uint64_t mask_;
};
