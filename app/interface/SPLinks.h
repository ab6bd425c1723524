#pragma once

#include "VXKit/foundation/VXLinks.h"

#include <cstdint>
#include <string>
#include <string_view>

// The application's links: its identity for the kit's links and feedback mail, and the link
// names of its own pages. Each opener answers whether an address was opened.
class SPLinks : public VXLinks {
public:
    static constexpr const char* kBinaryIdentifier = "qmro";
    static constexpr const char* kIdentifier = "stillpress";
    static constexpr const char* kDisplayName = "Stillpress";

    std::string binaryIdentifier() const override { return kBinaryIdentifier; }
    std::string identifier() const override { return kIdentifier; }
    std::string displayName() const override { return kDisplayName; }

    static const SPLinks& shared();

    static bool openSiteLink();
    // The tutorial for a trackpad once a finger was seen on one since launch, else the mouse's.
    static bool openTutorialLink();
    static std::string tutorialLinkName();
    static bool openHelpLink();
    static bool openHelpTopic(std::string_view topic);
    static bool openReviewLink();
    // Tag 0 is the site; any other tag opens nothing.
    static bool openTagLink(int64_t tag);
    static bool sendFeedback();
};
