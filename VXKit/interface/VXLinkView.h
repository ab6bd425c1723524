#pragma once

#include "VXKit/foundation/VXLinks.h"

#include "platform/foundation/URL.h"
#include "platform/ui/TextField.h"

#include <memory>
#include <optional>
#include <string>

// A text field that opens a link when clicked, and then hides its window. The address is the
// named link of `linksObject` when both it and `linkName` are set, else `linkURL`, else the
// address written in the field's own text; only http and https addresses are opened. Interface
// files also set "linkURL" and "linkName".
class VXLinkView : public platform::TextField {
public:
    using platform::TextField::TextField;

    const std::optional<platform::URL>& linkURL() const { return linkURL_; }
    void setLinkURL(std::optional<platform::URL> url) { linkURL_ = std::move(url); }
    const std::shared_ptr<VXLinks>& linksObject() const { return linksObject_; }
    void setLinksObject(std::shared_ptr<VXLinks> links) { linksObject_ = std::move(links); }
    const std::string& linkName() const { return linkName_; }
    void setLinkName(std::string name) { linkName_ = std::move(name); }

    // The address a click opens; nothing when the field names none, or no web address.
    std::optional<platform::URL> address() const;

    void mouseUp(const platform::Event& event) override;

    bool setProperty(std::string_view key, const platform::Value& value) override;

private:
    std::optional<platform::URL> linkURL_;
    std::shared_ptr<VXLinks> linksObject_;
    std::string linkName_;
};
