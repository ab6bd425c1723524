#pragma once

#include "VXKit/foundation/VXBlockObserver.h"
#include "VXKit/interface/VXPopupWindow.h"
#include "VXKit/interface/VXPopupWindowBackgroundView.h"
#include "VXKit/interface/VXPopupWindowBorderView.h"
#include "app/interface/SPPopupWindowButtonProxy.h"

#include "platform/foundation/WeakSelf.h"
#include "platform/ui/ViewController.h"

#include <map>
#include <memory>
#include <optional>
#include <string>

class SPPrefsController;

// The Pop-up pane (interface file "PrefsPopups"): a live preview of the default pop-up row drawn
// with the real pop-up views, which follows "PopupsSize" and "PopupsUnderneath", and a hint
// that tells how to call the pop-up up, which follows the "FnEquiv" shortcut and "IgnoreFnKey".
// Owner key path for the file: "shortcutString"; outlet "previewBox"; action "getHelp:".
class SPPrefsPopupsController : public platform::ViewController {
public:
    SPPrefsPopupsController();
    ~SPPrefsPopupsController() override;

    SPPrefsController* prefsController() const { return prefsController_; }
    void setPrefsController(SPPrefsController* controller) { prefsController_ = controller; }

    // The display text of the shortcut that shows the pop-up, or nothing.
    std::optional<std::string> fnShortcut() const;
    std::string shortcutString() const;
    // Rebuilds the preview; nothing until the file has loaded.
    void redrawPreview();

    platform::View* previewBox() const { return previewBox_.get(); }
    VXPopupWindowBackgroundView& previewBackgroundView() const { return *previewBackgroundView_; }
    VXPopupWindow& proxyWindow() const { return *proxyWindow_; }

    platform::Value property(std::string_view key) const override;
    bool setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) override;
    Action actionNamed(std::string_view selector) override;
    void awakeFromInterface() override;

private:
    SPPrefsController* prefsController_ = nullptr;
    std::shared_ptr<platform::View> previewBox_;
    std::map<std::string, std::shared_ptr<SPPopupWindowButtonProxy>> proxyButtonCache_;
    std::shared_ptr<VXPopupWindow> proxyWindow_;
    std::shared_ptr<VXPopupWindowBackgroundView> previewBackgroundView_;
    std::shared_ptr<VXPopupWindowBorderView> previewBorderView_;
    VXBlockObserver previewObserver_;
    VXBlockObserver hintObserver_;
    // Lets a queued redraw find out that the pane is gone.
    platform::WeakSelf<SPPrefsPopupsController> self_{this};
};
