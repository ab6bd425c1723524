#pragma once

class SPClickEvent;
class SPSelectableAction;
class SPSelectionGroup;

// Hears of every use of a group's selectable actions, before and after its target acts (the
// engine: sound, flash, pop-up menu, selection reset).
class SPSelectionGroupDelegate {
public:
    virtual ~SPSelectionGroupDelegate() = default;
    virtual void willUseSelection(SPSelectionGroup& group, SPSelectableAction& selection, SPClickEvent* object) = 0;
    virtual void didUseSelection(SPSelectionGroup& group, SPSelectableAction& selection, SPClickEvent* object) = 0;
};
