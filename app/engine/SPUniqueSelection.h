#pragma once

#include "app/engine/SPSelection.h"

class SPSelectionGroup;

// A selection that is selected exactly when it is its group's selected item; "selected" changes
// for every member whenever the group's selected item does. The group outlives its members.
class SPUniqueSelection : public SPSelection {
public:
    SPUniqueSelection(std::string name, SPSelectionGroup& group);

    SPSelectionGroup& group() const { return group_; }

    bool isSelected() const override;
    // YES makes this the group's selected item; NO puts the group into no-selection, whichever
    // item is selected.
    void setSelected(bool selected) override;

protected:
    platform::Observable* observableForKey(std::string_view key) override;

private:
    SPSelectionGroup& group_;
};
