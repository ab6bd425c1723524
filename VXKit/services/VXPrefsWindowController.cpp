#include "VXKit/services/VXPrefsWindowController.h"

#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScreenList.h"

#include <algorithm>

using platform::Rect;

std::shared_ptr<VXPrefsWindowController>& VXPrefsWindowController::sharedSlot() {
    static std::shared_ptr<VXPrefsWindowController> instance;
    return instance;
}

void VXPrefsWindowController::build() {
    // An empty content rectangle: only the toolbar's strip.
    panel_ = std::make_shared<VXCommonPanel>(Rect(0, 0, 0, platform::Toolbar::kHeight), true);
    panel_->setFloatingPanel(true);
    panel_->setDelegate(this);
    panel_->setTitle(prefsWindowTitle());

    toolbar_ = std::make_shared<platform::Toolbar>(kToolbarIdentifier);
    toolbar_->setDisplayMode(platform::Toolbar::DisplayMode::iconAndLabel);
    toolbar_->setDelegate(this);
    auto content = std::make_shared<platform::View>();
    frameView_ = std::make_shared<platform::ToolbarContainerView>(toolbar_, content);
    panel_->setContentView(frameView_);
    setWindow(panel_);

    tabView_ = std::make_shared<platform::TabView>(content->bounds());
    tabView_->setAutoresizingMask(platform::View::widthSizable | platform::View::heightSizable);
    tabView_->setDelegate(this);
    content->addSubview(tabView_);

    const std::map<std::string, PaneDefinition> definitions = prefsPanelsDefinition();
    const std::vector<std::string> toolbarOrder = prefsToolbarDefinition();
    panels_.clear();
    for (const auto& [identifier, definition] : definitions) {
        Pane pane{definition, nullptr, 0};
        pane.tabViewItem = std::make_shared<platform::TabViewItem>(identifier, definition.title, definition.view);
        Rect frame = definition.view ? definition.view->frame() : Rect();
        double width = frame.width();
        if (definition.view)
            if (std::optional<platform::Size> fitting = definition.view->fittingSize(); fitting && fitting->width > 0)
                width = fitting->width;
        largestWidth_ = std::max(largestWidth_, width);
        pane.viewHeight = frame.height();
        tabView_->addTabViewItem(pane.tabViewItem);
        panels_.emplace(identifier, std::move(pane));
    }
    for (size_t i = 0; i < toolbarOrder.size(); ++i) toolbar_->insertItemWithItemIdentifier(toolbarOrder[i], i);

    const std::string first = firstPane(toolbarOrder);
    if (first.empty()) return;
    // Opening shows the pane without choosing it: nothing is written.
    tabView_->selectTabViewItemWithIdentifier(first);
    toolbar_->setSelectedItemIdentifier(first);
    updateHeightForIdentifier(first);
}

std::string VXPrefsWindowController::firstPane(const std::vector<std::string>& toolbarOrder) const {
    std::optional<std::string> last = platform::UserDefaults::standard().stringForKey(kLastUsedPanelKey);
    if (last && panels_.count(*last) &&
        std::find(toolbarOrder.begin(), toolbarOrder.end(), *last) != toolbarOrder.end())
        return *last;
    return toolbarOrder.empty() ? std::string() : toolbarOrder.front();
}

std::vector<std::string> VXPrefsWindowController::paneIdentifiers() const {
    std::vector<std::string> identifiers;
    for (const auto& [identifier, pane] : panels_) identifiers.push_back(identifier);
    return identifiers;
}

void VXPrefsWindowController::showWindow() {
    platform::assertMainThread();
    panel_->orderOut();
    panel_->center();
    WindowController::showWindow();
}

void VXPrefsWindowController::selectPane(const std::string& identifier) {
    platform::assertMainThread();
    toolbar_->setSelectedItemIdentifier(identifier);
    setPane(identifier);
}

void VXPrefsWindowController::setPane(const std::string& identifier) {
    platform::assertMainThread();
    tabView_->selectTabViewItemWithIdentifier(identifier);
    platform::UserDefaults::standard().setObject(kLastUsedPanelKey, platform::Value(identifier));
}

void VXPrefsWindowController::changePanes(platform::Object* sender) {
    platform::assertMainThread();
    auto* item = dynamic_cast<platform::ToolbarItem*>(sender);
    if (!item || item->tag() < 0) return;
    if (std::shared_ptr<platform::TabViewItem> tab = tabView_->tabViewItemAtIndex(static_cast<size_t>(item->tag())))
        setPane(tab->identifier());
}

void VXPrefsWindowController::setWindowContentHeight(double height, bool) {
    platform::assertMainThread();
    Rect content = panel_->frame();
    const double toolbarHeight =
        toolbar_->isVisible() ? content.height() - frameView_->contentView()->frame().height() : 0;
    const double change = toolbarHeight + height - content.height();
    content.size.height += change;
    content.origin.y -= change;
    content.size.width = prefsWindowWidth() > 0 ? prefsWindowWidth() : largestWidth_;
    panel_->setFrame(content, true);
}

void VXPrefsWindowController::updateHeightForIdentifier(const std::string& identifier) {
    platform::assertMainThread();
    auto found = panels_.find(identifier);
    if (found != panels_.end()) setWindowContentHeight(found->second.viewHeight, false);
}

void VXPrefsWindowController::setHeight(double height, const platform::View& view) {
    platform::assertMainThread();
    for (auto& [identifier, pane] : panels_) {
        if (pane.view.get() != &view) continue;
        pane.viewHeight = height;
        platform::TabViewItem* selected = tabView_->selectedTabViewItem();
        if (selected && selected->view().get() == &view) setWindowContentHeight(height, false);
        return;
    }
}

std::shared_ptr<platform::ToolbarItem> VXPrefsWindowController::itemForItemIdentifier(platform::Toolbar&,
                                                                                      const std::string& identifier,
                                                                                      bool) {
    platform::assertMainThread();
    auto found = panels_.find(identifier);
    if (found == panels_.end()) return nullptr;
    auto item = std::make_shared<platform::ToolbarItem>(identifier);
    item->setAction([this](platform::Object* sender) { changePanes(sender); });
    item->setImage(platform::Image::named(found->second.imageName));
    item->setLabel(found->second.title);
    item->setTag(static_cast<int64_t>(tabView_->indexOfTabViewItemWithIdentifier(identifier).value_or(0)));
    return item;
}

void VXPrefsWindowController::didSelectTabViewItem(platform::TabView&, platform::TabViewItem& item) {
    platform::assertMainThread();
    updateHeightForIdentifier(item.identifier());
}
