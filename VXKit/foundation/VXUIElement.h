#pragma once

#include "VXKit/foundation/VXHitTestOutcome.h"
#include "VXKit/foundation/VXUIElementBudget.h"
#include "platform/access/AXAttributeValue.h"
#include "platform/access/AXElement.h"
#include "platform/foundation/Geometry.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The kit's handle on one element of another application's interface. It reads the element's
// attribute names once when made and answers most named reads only for names in that list, so
// that an element is never asked for an attribute it does not offer. Every read except the role,
// the names and the parents asks the application again, waiting at most what the wrapper's
// budget allows (shared with every wrapper made from this one). Immutable apart from the parents
// cache; callable from any thread.
class VXUIElement : public std::enable_shared_from_this<VXUIElement> {
public:
    using Ptr = std::shared_ptr<VXUIElement>;
    // The block of enumerateDescendentsToDepth: element, its level (0 for the start), the child
    // indices that lead to it, and a flag that ends the walk.
    using DescendantVisitor =
        std::function<void(const Ptr& element, int level, const std::vector<size_t>& indexPath, bool& stop)>;

    static constexpr int kMaxParents = 32;
    static constexpr int kMaxDescendantDepth = 10;

    // Null for a null element. `knownParents` nearest first; nothing means not yet known. A null
    // budget gives the wrapper a fresh one of its own.
    static Ptr make(const platform::AXElement& element, std::optional<std::vector<Ptr>> knownParents,
                    std::set<std::string> attributeNames, std::shared_ptr<VXUIElementBudget> budget);
    // Reads the element's attribute names; parents unknown.
    static Ptr make(const platform::AXElement& element, std::shared_ptr<VXUIElementBudget> budget = nullptr);

    // The element at a point in global display coordinates (top-left origin), waiting at most
    // `timeout` seconds for the hit test. Null when there is none; `outcome` tells why.
    static Ptr elementAtLocation(platform::Point flippedLocation, platform::TimeInterval timeout,
                                 VXHitTestOutcome* outcome = nullptr);
    // 0 when the last hit test timed out or was refused as busy, else the interface's code.
    static int32_t lastError();

    const platform::AXElement& elementRef() const { return elementRef_; }
    const std::optional<std::string>& role() const { return role_; }
    const std::set<std::string>& attributeNames() const { return attributeNames_; }
    const std::shared_ptr<VXUIElementBudget>& budget() const { return budget_; }
    // The application stopped answering during this family's reads (as if the hit test had
    // timed out).
    bool readTimedOut() const { return budget_->didTimeOut(); }

    // Gated reads: nothing unless the element lists the name.
    platform::AXAttributeValue genericAttributeWithName(std::string_view name) const;
    std::optional<std::string> stringAttributeWithName(std::string_view name) const;
    std::optional<double> numberAttributeWithName(std::string_view name) const;
    std::optional<platform::AXAttributeValue::Array> arrayAttributeWithName(std::string_view name) const;
    bool boolAttributeWithName(std::string_view name) const;
    Ptr elementAttributeWithName(std::string_view name) const;

    std::vector<std::string> actionNames() const;
    void performAction(std::string_view action) const;

    // Ancestors, nearest first, at most kMaxParents, read once and kept.
    std::vector<Ptr> parents() const;
    Ptr parentElement() const;
    // -1 when the element's application is gone.
    platform::ProcessID pid() const;
    std::optional<std::string> selectedText() const;
    std::vector<Ptr> selfAndParents() const;
    std::vector<std::string> ownAndParentRoles() const;
    Ptr findParentWithRoles(const std::set<std::string>& roles) const;
    Ptr findParentWithRole(std::string_view role) const;

    std::optional<std::string> subRole() const;
    std::optional<std::string> title() const;
    std::optional<std::string> menuCmdCharacter() const;
    std::optional<int64_t> menuCmdKeycode() const;
    std::optional<int64_t> menuCmdModifiers() const;
    std::optional<int64_t> menuCmdGlyph() const;
    bool selected() const;
    bool enabled() const;
    bool main() const;
    bool hasChildren() const;
    bool hasSelectedChildren() const;
    // Position (top-left origin) and size; zero when missing.
    platform::Point origin() const;
    platform::Size size() const;
    platform::Rect frame() const;
    std::optional<int64_t> insertionPointLineNumber() const;
    std::optional<int64_t> numberOfCharacters() const;

    Ptr windowElement() const;
    std::vector<platform::AXElement> children() const;
    Ptr appElement() const;
    // The menu bar of the element's application; menuBarDirect reads this element's own.
    Ptr menuBar() const;
    Ptr menuBarDirect() const;
    Ptr childAtIndex(size_t index) const;
    Ptr closeButtonElement() const;
    Ptr zoomButtonElement() const;
    Ptr minimizeButtonElement() const;
    Ptr toolbarButtonElement() const;
    Ptr topLevelMenuWithIndex(size_t index) const;
    void enumerateDescendentsToDepth(int depth, const DescendantVisitor& visitor) const;

    std::string description() const;

    VXUIElement(const platform::AXElement& element, std::optional<std::vector<Ptr>> knownParents,
                std::set<std::string> attributeNames, std::shared_ptr<VXUIElementBudget> budget);

private:
    static std::set<std::string> attributeNamesForElement(const platform::AXElement& element,
                                                          VXUIElementBudget& budget);
    bool lists(std::string_view name) const;
    // Asks the application, within the budget.
    platform::AXAttributeValue ungatedAttribute(std::string_view name) const;
    std::optional<int64_t> integerAttributeWithName(std::string_view name) const;
    Ptr wrap(const platform::AXAttributeValue& value) const;
    std::vector<Ptr> readParents() const;
    void visit(const Ptr& element, int level, int cap, std::vector<size_t>& path, const DescendantVisitor& visitor,
               bool& stop) const;

    // The handle is taken first: everything after reads through it.
    const platform::AXElement elementRef_;
    const std::shared_ptr<VXUIElementBudget> budget_;
    const std::set<std::string> attributeNames_;
    const std::optional<std::string> role_;
    mutable std::mutex parentsMutex_;
    mutable std::optional<std::vector<Ptr>> parentElements_;
};
