#pragma once

#include "platform/foundation/Object.h"
#include "platform/ui/View.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

// Owns one view loaded from an interface file named at construction, on first use, with the
// controller as owner (the file connects the "view" outlet); the file's top-level objects live
// as long as the controller. Main thread only.
class ViewController : public Object {
public:
    ViewController() = default;
    explicit ViewController(std::string interfaceName) : interfaceName_(std::move(interfaceName)) {}
    ~ViewController() override;

    // The view, loading the file first; null when it cannot be loaded (logged). The controller
    // must be shared (the file's owner), as objects made by make_shared are.
    std::shared_ptr<View> view();
    bool isViewLoaded() const { return view_ != nullptr; }

    bool setOutlet(std::string_view name, std::shared_ptr<Object> object) override;

private:
    std::string interfaceName_;
    bool loadTried_ = false;
    std::shared_ptr<View> view_;
    std::vector<std::shared_ptr<Object>> topLevelObjects_;
};

}  // namespace platform
