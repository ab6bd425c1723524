#include "app/interface/SPLinks.h"

const SPLinks& SPLinks::shared() {
    static const SPLinks links;
    return links;
}

bool SPLinks::openHelpLink() { return shared().openLink("help"); }

bool SPLinks::openHelpTopic(std::string_view topic) { return shared().openLink("help/topic/" + std::string(topic)); }
