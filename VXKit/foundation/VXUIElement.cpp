#include "VXKit/foundation/VXUIElement.h"

#include "VXKit/foundation/VXUIElementHelper.h"

#include <algorithm>
#include <cstdio>

using platform::AXAttributeValue;
using platform::AXElement;
using platform::AXError;
using platform::AXResult;

namespace {

template <class T>
AXError errorOf(const AXResult<T>& result) {
    return result.error();
}
AXError errorOf(AXError error) { return error; }

// One call to the element's application, within the budget: its messaging time-out is what the
// budget allows, and a call that runs it out ends the family's reads.
template <class Call>
auto ask(VXUIElementBudget& budget, const AXElement& element, Call call) -> decltype(call(element)) {
    std::optional<platform::TimeInterval> timeout = budget.nextCallTimeout();
    if (!timeout) return AXError::CannotComplete;
    platform::Clock& clock = platform::Clock::current();
    const platform::TimePoint start = clock.now();
    auto result = call(element.withMessagingTimeout(*timeout));
    budget.charge(*timeout, clock.now() - start, errorOf(result));
    return result;
}

AXResult<AXAttributeValue> readAttribute(VXUIElementBudget& budget, const AXElement& element, std::string_view name) {
    return ask(budget, element, [&](const AXElement& e) { return e.attributeValue(name); });
}

}  // namespace

VXUIElement::VXUIElement(const AXElement& element, std::optional<std::vector<Ptr>> knownParents,
                         std::set<std::string> attributeNames, std::shared_ptr<VXUIElementBudget> budget)
    : elementRef_(element),
      budget_(budget ? std::move(budget) : VXUIElementBudget::make()),
      attributeNames_(std::move(attributeNames)),
      role_(stringAttributeWithName("AXRole")),
      parentElements_(std::move(knownParents)) {}

VXUIElement::Ptr VXUIElement::make(const AXElement& element, std::optional<std::vector<Ptr>> knownParents,
                                   std::set<std::string> attributeNames, std::shared_ptr<VXUIElementBudget> budget) {
    if (element.isNull()) return nullptr;
    return std::make_shared<VXUIElement>(element, std::move(knownParents), std::move(attributeNames),
                                         std::move(budget));
}

VXUIElement::Ptr VXUIElement::make(const AXElement& element, std::shared_ptr<VXUIElementBudget> budget) {
    if (element.isNull()) return nullptr;
    if (!budget) budget = VXUIElementBudget::make();
    std::set<std::string> names = attributeNamesForElement(element, *budget);
    return make(element, std::nullopt, std::move(names), std::move(budget));
}

std::set<std::string> VXUIElement::attributeNamesForElement(const AXElement& element, VXUIElementBudget& budget) {
    AXResult<std::vector<std::string>> names =
        ask(budget, element, [](const AXElement& e) { return e.attributeNames(); });
    if (!names.ok()) return {};
    return std::set<std::string>(names->begin(), names->end());
}

VXUIElement::Ptr VXUIElement::elementAtLocation(platform::Point flippedLocation, platform::TimeInterval timeout,
                                                VXHitTestOutcome* outcome) {
    VXHitTestOutcome hit =
        VXUIElementHelper::sharedInstance().elementAtUnflippedLocation(flippedLocation.x, flippedLocation.y, timeout);
    if (outcome) *outcome = hit;
    if (hit.kind != VXHitTestOutcome::Kind::element) return nullptr;
    // The reads that follow get a budget of their own.
    return make(hit.element, VXUIElementBudget::make());
}

int32_t VXUIElement::lastError() { return VXUIElementHelper::sharedInstance().lastError(); }

bool VXUIElement::lists(std::string_view name) const {
    return attributeNames_.find(std::string(name)) != attributeNames_.end();
}

AXAttributeValue VXUIElement::ungatedAttribute(std::string_view name) const {
    AXResult<AXAttributeValue> value = readAttribute(*budget_, elementRef_, name);
    return value.ok() ? value.value() : AXAttributeValue();
}

AXAttributeValue VXUIElement::genericAttributeWithName(std::string_view name) const {
    if (!lists(name)) return {};
    return ungatedAttribute(name);
}

std::optional<std::string> VXUIElement::stringAttributeWithName(std::string_view name) const {
    AXAttributeValue value = genericAttributeWithName(name);
    if (const std::string* s = value.asString()) return *s;
    return std::nullopt;
}

std::optional<double> VXUIElement::numberAttributeWithName(std::string_view name) const {
    return genericAttributeWithName(name).doubleValue();
}

std::optional<int64_t> VXUIElement::integerAttributeWithName(std::string_view name) const {
    return genericAttributeWithName(name).integerValue();
}

std::optional<AXAttributeValue::Array> VXUIElement::arrayAttributeWithName(std::string_view name) const {
    AXAttributeValue value = genericAttributeWithName(name);
    if (const AXAttributeValue::Array* array = value.asArray()) return *array;
    return std::nullopt;
}

bool VXUIElement::boolAttributeWithName(std::string_view name) const {
    return genericAttributeWithName(name).boolValue().value_or(false);
}

VXUIElement::Ptr VXUIElement::wrap(const AXAttributeValue& value) const {
    const AXElement* element = value.asElement();
    return element ? make(*element, budget_) : nullptr;
}

VXUIElement::Ptr VXUIElement::elementAttributeWithName(std::string_view name) const {
    return wrap(genericAttributeWithName(name));
}

std::vector<std::string> VXUIElement::actionNames() const {
    AXResult<std::vector<std::string>> names =
        ask(*budget_, elementRef_, [](const AXElement& e) { return e.actionNames(); });
    return names.valueOr({});
}

void VXUIElement::performAction(std::string_view action) const {
    ask(*budget_, elementRef_, [&](const AXElement& e) { return e.performAction(action); });
}

std::vector<VXUIElement::Ptr> VXUIElement::parents() const {
    {
        std::lock_guard lock(parentsMutex_);
        if (parentElements_) return *parentElements_;
    }
    // Walked without the lock: the walk waits on applications. A racing walk gives the same
    // chain; the first one stored wins.
    std::vector<Ptr> walked = readParents();
    std::lock_guard lock(parentsMutex_);
    if (!parentElements_) parentElements_ = std::move(walked);
    return *parentElements_;
}

std::vector<VXUIElement::Ptr> VXUIElement::readParents() const {
    std::vector<AXElement> chain;  // nearest first
    std::vector<std::set<std::string>> chainNames;
    AXElement current = elementRef_;
    const std::set<std::string>* currentNames = &attributeNames_;
    while (chain.size() < static_cast<size_t>(kMaxParents) && currentNames->count("AXParent")) {
        AXResult<AXAttributeValue> value = readAttribute(*budget_, current, "AXParent");
        const AXElement* parent = value.ok() ? value->asElement() : nullptr;
        if (!parent || parent->isNull()) break;
        // A chain that comes back to an element already in it ends there.
        if (*parent == elementRef_ || std::find(chain.begin(), chain.end(), *parent) != chain.end()) break;
        chain.push_back(*parent);
        chainNames.push_back(attributeNamesForElement(*parent, *budget_));
        current = *parent;
        currentNames = &chainNames.back();
    }
    // From the farthest down, so that every ancestor already knows its own ancestors.
    std::vector<Ptr> result;
    for (size_t i = chain.size(); i-- > 0;) {
        Ptr ancestor = make(chain[i], result, std::move(chainNames[i]), budget_);
        result.insert(result.begin(), std::move(ancestor));
    }
    return result;
}

VXUIElement::Ptr VXUIElement::parentElement() const { return elementAttributeWithName("AXParent"); }

platform::ProcessID VXUIElement::pid() const { return elementRef_.pid().valueOr(-1); }

std::optional<std::string> VXUIElement::selectedText() const { return stringAttributeWithName("AXSelectedText"); }

std::vector<VXUIElement::Ptr> VXUIElement::selfAndParents() const {
    std::vector<Ptr> all{std::const_pointer_cast<VXUIElement>(shared_from_this())};
    std::vector<Ptr> ancestors = parents();
    all.insert(all.end(), ancestors.begin(), ancestors.end());
    return all;
}

std::vector<std::string> VXUIElement::ownAndParentRoles() const {
    std::vector<std::string> roles;
    for (const Ptr& element : selfAndParents())
        if (element->role()) roles.push_back(*element->role());
    return roles;
}

VXUIElement::Ptr VXUIElement::findParentWithRoles(const std::set<std::string>& roles) const {
    for (const Ptr& element : selfAndParents())
        if (element->role() && roles.count(*element->role())) return element;
    return nullptr;
}

VXUIElement::Ptr VXUIElement::findParentWithRole(std::string_view role) const {
    return findParentWithRoles({std::string(role)});
}

std::optional<std::string> VXUIElement::subRole() const { return stringAttributeWithName("AXSubrole"); }
std::optional<std::string> VXUIElement::title() const { return stringAttributeWithName("AXTitle"); }
std::optional<std::string> VXUIElement::menuCmdCharacter() const {
    return stringAttributeWithName("AXMenuItemCmdChar");
}
std::optional<int64_t> VXUIElement::menuCmdKeycode() const {
    return integerAttributeWithName("AXMenuItemCmdVirtualKey");
}
std::optional<int64_t> VXUIElement::menuCmdModifiers() const {
    return integerAttributeWithName("AXMenuItemCmdModifiers");
}
std::optional<int64_t> VXUIElement::menuCmdGlyph() const { return integerAttributeWithName("AXMenuItemCmdGlyph"); }
bool VXUIElement::selected() const { return boolAttributeWithName("AXSelected"); }
bool VXUIElement::enabled() const { return boolAttributeWithName("AXEnabled"); }
bool VXUIElement::main() const { return boolAttributeWithName("AXMain"); }

bool VXUIElement::hasChildren() const {
    if (!lists("AXChildren")) return false;
    // The count answers the same as the array without copying it.
    AXResult<size_t> count =
        ask(*budget_, elementRef_, [](const AXElement& e) { return e.attributeValueCount("AXChildren"); });
    return count.valueOr(0) > 0;
}

bool VXUIElement::hasSelectedChildren() const {
    AXResult<size_t> count =
        ask(*budget_, elementRef_, [](const AXElement& e) { return e.attributeValueCount("AXSelectedChildren"); });
    return count.valueOr(0) > 0;
}

platform::Point VXUIElement::origin() const {
    AXAttributeValue value = ungatedAttribute("AXPosition");
    const platform::Point* point = value.asPoint();
    return point ? *point : platform::Point{};
}

platform::Size VXUIElement::size() const {
    AXAttributeValue value = ungatedAttribute("AXSize");
    const platform::Size* size = value.asSize();
    return size ? *size : platform::Size{};
}

platform::Rect VXUIElement::frame() const { return platform::Rect(origin(), size()); }

std::optional<int64_t> VXUIElement::insertionPointLineNumber() const {
    return integerAttributeWithName("AXInsertionPointLineNumber");
}
std::optional<int64_t> VXUIElement::numberOfCharacters() const {
    return integerAttributeWithName("AXNumberOfCharacters");
}

VXUIElement::Ptr VXUIElement::windowElement() const { return elementAttributeWithName("AXWindow"); }

std::vector<AXElement> VXUIElement::children() const {
    std::vector<AXElement> elements;
    if (std::optional<AXAttributeValue::Array> array = arrayAttributeWithName("AXChildren"))
        for (const AXAttributeValue& entry : *array)
            if (const AXElement* element = entry.asElement()) elements.push_back(*element);
    return elements;
}

VXUIElement::Ptr VXUIElement::appElement() const {
    Ptr application = findParentWithRole("AXApplication");
    return application ? make(application->elementRef(), budget_) : nullptr;
}

VXUIElement::Ptr VXUIElement::menuBar() const {
    Ptr application = appElement();
    return application ? application->wrap(application->ungatedAttribute("AXMenuBar")) : nullptr;
}

VXUIElement::Ptr VXUIElement::menuBarDirect() const { return elementAttributeWithName("AXMenuBar"); }

VXUIElement::Ptr VXUIElement::childAtIndex(size_t index) const {
    // One entry, not the whole array: an application may present a very large one.
    AXResult<std::vector<AXAttributeValue>> entries =
        ask(*budget_, elementRef_, [&](const AXElement& e) { return e.attributeValues("AXChildren", index, 1); });
    if (!entries.ok() || entries->empty()) return nullptr;
    return wrap(entries->front());
}

VXUIElement::Ptr VXUIElement::closeButtonElement() const { return elementAttributeWithName("AXCloseButton"); }
VXUIElement::Ptr VXUIElement::zoomButtonElement() const { return elementAttributeWithName("AXZoomButton"); }
VXUIElement::Ptr VXUIElement::minimizeButtonElement() const { return elementAttributeWithName("AXMinimizeButton"); }
VXUIElement::Ptr VXUIElement::toolbarButtonElement() const { return elementAttributeWithName("AXToolbarButton"); }

VXUIElement::Ptr VXUIElement::topLevelMenuWithIndex(size_t index) const {
    Ptr bar = menuBar();
    return bar ? bar->childAtIndex(index) : nullptr;
}

void VXUIElement::enumerateDescendentsToDepth(int depth, const DescendantVisitor& visitor) const {
    const int cap = std::clamp(depth, 0, kMaxDescendantDepth);
    std::vector<size_t> path;
    bool stop = false;
    visit(std::const_pointer_cast<VXUIElement>(shared_from_this()), 0, cap, path, visitor, stop);
}

void VXUIElement::visit(const Ptr& element, int level, int cap, std::vector<size_t>& path,
                        const DescendantVisitor& visitor, bool& stop) const {
    visitor(element, level, path, stop);
    if (level >= cap) return;
    std::vector<AXElement> kids = element->children();
    for (size_t i = 0; i < kids.size(); ++i) {
        if (stop) return;
        path.push_back(i);
        if (Ptr child = make(kids[i], budget_)) visit(child, level + 1, cap, path, visitor, stop);
        path.pop_back();
    }
}

std::string VXUIElement::description() const {
    char base[64];
    std::snprintf(base, sizeof base, "<VXUIElement: %p>", static_cast<const void*>(this));
    return std::string(base) + " with role " + role_.value_or("(null)");
}
