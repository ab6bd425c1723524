#include "VXKit/VXLinkView.h"

#include "platform/foundation/Workspace.h"
#include "platform/ui/Window.h"

std::optional<platform::URL> VXLinkView::address() const {
    if (linksObject_ && !linkName_.empty()) return linksObject_->makeLink(linkName_);
    if (linkURL_) return linkURL_;
    return platform::URL::make(stringValue());
}

void VXLinkView::mouseUp(const platform::Event&) {
    if (const std::optional<platform::URL> url = address())
        platform::Workspace::shared().openURL(url->string());
    if (platform::Window* w = window()) w->orderOut();
}

bool VXLinkView::setProperty(std::string_view key, const platform::Value& value) {
    if (key == "linkURL" || key == "linkName") {
        const std::string* text = value.asString();
        if (!text) return false;
        if (key == "linkName") {
            setLinkName(*text);
            return true;
        }
        std::optional<platform::URL> url = platform::URL::make(*text);
        if (!url) return false;
        setLinkURL(std::move(url));
        return true;
    }
    return platform::TextField::setProperty(key, value);
}
