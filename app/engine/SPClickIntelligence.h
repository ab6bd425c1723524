#pragma once

#include "app/engine/SPApplicationFilter.h"
#include "platform/foundation/Geometry.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

class SPClick;
class SPClickEvent;
class SPClickIntelligenceEngine;
class SPUIState;
class VXUIElement;

// The click decision: judges each click a dwell asks for from its click event and the event's
// snapshot, reading a few more attributes of the element under the pointer and of its window
// (within the snapshot's budget). It answers whether another click replaces the selected one,
// whether the click may happen at all (leaving the reason when it may not), whether a finger on
// the trackpad blocks it, and whether a click's press may become a quick drag. Main thread.
class SPClickIntelligence {
public:
    // Whether the resize-grip pattern of old systems is on screen around a flipped point.
    using ResizeGripTest = std::function<bool(platform::Point flippedLocation)>;

    static constexpr std::string_view kNoBlockReason = "None";
    static constexpr std::string_view kTabletReason = "Tablet is in use";
    static constexpr std::string_view kMovedByAppReason = "Mouse was moved by %@";
    static constexpr std::string_view kScrollReason = "The scroll wheel was used or a scroll gesture was performed.";
    static constexpr std::string_view kGestureReason = "Trackpad gesture.";
    static constexpr std::string_view kActiveAppChangedReason = "The active application changed.";
    static constexpr std::string_view kBusyReason =
        "The application did not respond in time to determine the UI element.";
    static constexpr std::string_view kMenuReason = "Item under pointer is a menu title or disabled menu item.";
    static constexpr std::string_view kApplicationReason = "Application blocking rules prevented this click.";
    static constexpr std::string_view kFingerDownReason = "Finger was not lifted from trackpad";
    static constexpr std::string_view kFingerLiftedReason = "Finger was lifted from the trackpad";

    // Reads the resize-cursor hashes and the pointer-moving applications once, and the
    // application list now and after every change. `engine` is not owned and outlives the
    // decision; without a grip test the old systems' grip rule finds nothing.
    explicit SPClickIntelligence(SPClickIntelligenceEngine& engine, ResizeGripTest resizeGripTest = {});

    // "Popup" while fn is held, or "Auto-Drag" on resize cursors, grow areas, value indicators,
    // scroll bars and window title strips; nullptr otherwise.
    SPClick* specialClickWithEvent(const SPClickEvent& event);
    bool canClickWithEvent(const SPClickEvent& event);
    // Sets the reason when it answers true.
    bool wouldOneFingerBlock(bool dragging);
    // What the click machine does with a click the finger rule blocks: the pop-up click with
    // "PreventClickWhenOneFingerOnPad" 2, except for a drop, which is cancelled (a pop-up
    // instead of the drop would leave the drag's press held).
    bool oneFingerBlockShowsPopup(bool dragging) const;
    // Judged from the snapshot before the click is queued; main thread.
    bool canQuickDragWithEvent(const SPClickEvent& event) const;
    // The frontmost application does not pass the application list (never for an empty list).
    bool activeAppIsBlocked() const;
    const std::string& lastBlockReason() const { return lastBlockReason_; }

    const std::set<uint32_t>& resizers() const { return resizers_; }
    const SPApplicationFilter::Identifiers& apps() const { return filter_.apps(); }
    const SPApplicationFilter::Identifiers& mouseMovingApps() const { return mouseMovingApps_; }
    const std::set<std::string>& quickDragDisallowedRoles() const { return quickDragDisallowedRoles_; }
    void updateApps() { filter_.updateApps(); }

private:
    bool automaticDragsAllowed() const;
    bool isTextInSafariToolbar(const SPUIState& state) const;
    SPClick* titleStripDrag(const SPUIState& state) const;
    bool isBlockedMenuItem(const SPUIState& state) const;
    bool applicationListBlocks(const SPUIState& state) const;
    // The frontmost application passes the list, with "ApplicationFilterBlockAll" on.
    bool activeApplicationPasses() const;
    static bool appIsBusy(const SPUIState& state);
    // Keeps the reason; true.
    bool blocks(std::string_view reason);

    SPClickIntelligenceEngine& engine_;
    ResizeGripTest resizeGripTest_;
    const std::set<uint32_t> resizers_;
    SPApplicationFilter filter_;
    const std::set<std::string> quickDragDisallowedRoles_;
    const SPApplicationFilter::Identifiers mouseMovingApps_;
    std::string lastBlockReason_{kNoBlockReason};
};
