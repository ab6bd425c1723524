#pragma once

#include "VXKit/VXLinks.h"

#include <string>
#include <string_view>

// The program's identity for the kit's links, and its named links on the maker's site.
class SPLinks : public VXLinks {
public:
    std::string binaryIdentifier() const override { return "qmro"; }
    std::string identifier() const override { return "stillpress"; }
    std::string displayName() const override { return "Stillpress"; }

    static const SPLinks& shared();
    static bool openHelpLink();
    // "help/topic/<topic>"
    static bool openHelpTopic(std::string_view topic);
};
