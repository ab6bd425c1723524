#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>

// The program's web links and its feedback mail. A link does not point at a page: it goes to a
// redirect path on the maker's web site made of the program's identifier and a link name
// ("/link/<identifier>/<name>"), so that pages can move without a new build.
//
// A program gives the kit its identity by deriving a class that overrides the identity getters;
// every operation asks the object it is called on. No state.
class VXLinks {
public:
    virtual ~VXLinks() = default;

    // The object when it is a string, else "unk".
    static std::string cleanString(const platform::Value& object);

    // Identity; "0" in the base class.
    virtual std::string binaryIdentifier() const { return "0"; }
    virtual std::string identifier() const { return "0"; }
    virtual std::string appStoreIdentifier() const { return "0"; }
    virtual std::string displayName() const { return "0"; }

    // "<binary identifier>-<build number>", each "unk" when missing.
    std::string appToken() const;

    // The https address of the link name on the maker's site. The name may hold slashes
    // ("tutorial/mouse"); each piece between them is percent-encoded, so that a name cannot add
    // a query or a fragment.
    std::optional<platform::URL> makeLink(std::string_view linkName) const;
    // Opens the link in the user's browser; false when nothing was opened.
    bool openLink(std::string_view linkName) const;

    // The address of a new feedback mail to the maker's support, with subject and body filled
    // in; each part is percent-encoded on its own, so that no character of the texts can end it.
    std::optional<platform::URL> feedbackEmailURL() const;
    // Opens it in the user's mail program, where the user sends it.
    bool composeFeedbackEmail() const;

    std::optional<platform::URL> appStoreURL() const;
    bool openAppStore() const;
};
