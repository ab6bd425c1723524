#include "VXKit/interface/VXLinkView.h"

#include "platform/foundation/Workspace.h"
#include "platform/ui/Window.h"

namespace {

// A link view opens web pages only: the text it shows, or an address an interface file set, must
// not be able to start a program or open a file ("file:", custom schemes).
std::optional<platform::URL> webAddressOnly(std::optional<platform::URL> url) {
    if (!url) return std::nullopt;
    const std::string scheme = url->scheme();
    if (scheme != "http" && scheme != "https") return std::nullopt;
    return url;
}

}  // namespace

std::optional<platform::URL> VXLinkView::address() const {
    if (linksObject_ && !linkName_.empty()) return webAddressOnly(linksObject_->makeLink(linkName_));
    if (linkURL_) return webAddressOnly(linkURL_);
    return webAddressOnly(platform::URL::make(stringValue()));
}

void VXLinkView::mouseUp(const platform::Event&) {
    if (const std::optional<platform::URL> url = address()) platform::Workspace::shared().openURL(url->string());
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
