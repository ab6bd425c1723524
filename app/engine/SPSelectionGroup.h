#pragma once

#include "platform/foundation/Observable.h"

#include <memory>
#include <utility>

class SPSelectionGroupDelegate;
class SPUniqueSelection;

// Holds one selected item; the no-selection item (null here, "No-Click" in the click machine)
// counts as one. "selectedItem" and "noSelection" are observable. Written on the main thread
// only (checked in debug builds).
//
// Groups are made with make(): a new group selects its no-selection item, which a subclass
// answers, and a base constructor cannot reach the subclass. Subclass constructors take the
// Passkey that only make() can create, so no group escapes the second step.
class SPSelectionGroup : public platform::Observable {
public:
    class Passkey {
        friend class SPSelectionGroup;
        Passkey() = default;
    };

    template <class Group = SPSelectionGroup, class... Args>
    static std::unique_ptr<Group> make(Args&&... args) {
        auto group = std::make_unique<Group>(Passkey{}, std::forward<Args>(args)...);
        group->setNoSelection();
        return group;
    }

    explicit SPSelectionGroup(Passkey);

    virtual SPUniqueSelection* noSelectionObject() { return nullptr; }
    bool isNoSelection() { return selectedItem_ == noSelectionObject(); }
    void setNoSelection() { setSelectedItem(noSelectionObject()); }

    // Not owned: the engine owns its delegate and outlives the group.
    SPSelectionGroupDelegate* delegate() const { return delegate_; }
    void setDelegate(SPSelectionGroupDelegate* delegate) { delegate_ = delegate; }

    // Not owned: the click table owns the items and keeps them for the whole run.
    SPUniqueSelection* selectedItem() const { return selectedItem_; }
    // Neither checks membership nor tells the delegate.
    void setSelectedItem(SPUniqueSelection* item);

protected:
    platform::Observable* observableForKey(std::string_view key) override;

private:
    SPSelectionGroupDelegate* delegate_ = nullptr;
    SPUniqueSelection* selectedItem_ = nullptr;
};
