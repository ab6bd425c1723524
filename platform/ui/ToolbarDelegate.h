#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Toolbar;
class ToolbarItem;

// Makes a toolbar's items and says which may be there and which can be selected. Not owned by
// the toolbar.
class ToolbarDelegate {
public:
    virtual ~ToolbarDelegate() = default;
    // Null: no such item.
    virtual std::shared_ptr<ToolbarItem> itemForItemIdentifier(Toolbar& toolbar, const std::string& identifier,
                                                               bool willBeInsertedIntoToolbar) = 0;
    virtual std::vector<std::string> defaultItemIdentifiers(Toolbar& toolbar) = 0;
    virtual std::vector<std::string> allowedItemIdentifiers(Toolbar& toolbar) = 0;
    // The items that show as selected once clicked, one at a time.
    virtual std::vector<std::string> selectableItemIdentifiers(Toolbar&) { return {}; }
};

}  // namespace platform
