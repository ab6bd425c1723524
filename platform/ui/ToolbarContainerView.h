#pragma once

#include "platform/ui/Toolbar.h"
#include "platform/ui/View.h"

#include <memory>

namespace platform {

// The root view of a window with a toolbar: the toolbar along the top, the content view in the
// rest, which follows the window's size (all of it while the toolbar is hidden). Windows here
// are borderless, so the toolbar lies inside the window's frame. Main thread only.
class ToolbarContainerView : public View {
public:
    ToolbarContainerView(std::shared_ptr<Toolbar> toolbar, std::shared_ptr<View> contentView);

    bool isFlipped() const override { return true; }
    const std::shared_ptr<Toolbar>& toolbar() const { return toolbar_; }
    const std::shared_ptr<View>& contentView() const { return contentView_; }
    // Shows or hides the toolbar and gives its strip to the content view or takes it back.
    void setToolbarVisible(bool visible);

private:
    std::shared_ptr<Toolbar> toolbar_;
    std::shared_ptr<View> contentView_;
};

}  // namespace platform
