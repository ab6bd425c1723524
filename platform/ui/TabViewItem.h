#pragma once

#include "platform/ui/View.h"

#include <memory>
#include <string>

namespace platform {

class TabView;

// One page of a tab view: an identifier, a label and the view it shows. Main thread only.
class TabViewItem {
public:
    TabViewItem(std::string identifier, std::string label, std::shared_ptr<View> view)
        : identifier_(std::move(identifier)), label_(std::move(label)), view_(std::move(view)) {}

    const std::string& identifier() const { return identifier_; }
    const std::string& label() const { return label_; }
    const std::shared_ptr<View>& view() const { return view_; }

private:
    std::string identifier_;
    std::string label_;
    std::shared_ptr<View> view_;
};

}  // namespace platform
