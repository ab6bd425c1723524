#pragma once

#include <set>
#include <string>

class SPClickEvent;

// Whether the press of a single click may become a quick drag, judged from the click event's
// snapshot alone: no accessibility call, so it runs on the main thread before the click is
// queued and never holds a pressed button while an application is slow to answer.
class SPQuickDragPolicy {
public:
    SPQuickDragPolicy();

    // Needs "QuickDragOn", no latched modifier, and a place where dragging is what the user
    // means: an element of the frontmost application whose window is its main one, or a
    // floating, dialog or unknown-subrole window, or no window at all; or the inside of a Finder
    // window's scroll area. Never on buttons, menus and the like.
    bool canQuickDragWithEvent(const SPClickEvent& event, bool lockModifier) const;

    const std::set<std::string>& quickDragDisallowedRoles() const { return quickDragDisallowedRoles_; }

private:
    bool placeQualifies(const SPClickEvent& event) const;

    const std::set<std::string> quickDragDisallowedRoles_;
};
