#include "app/interface/SPLinks.h"

#include "app/engine/SPTouchTracking.h"

const SPLinks& SPLinks::shared() {
    static const SPLinks links;
    return links;
}

bool SPLinks::openSiteLink() { return shared().openLink("site"); }

std::string SPLinks::tutorialLinkName() {
    return std::string("tutorial/") + (SPLargestFingerCount() > 0 ? "touch" : "mouse");
}

bool SPLinks::openTutorialLink() { return shared().openLink(tutorialLinkName()); }

bool SPLinks::openHelpLink() { return shared().openLink("help"); }

bool SPLinks::openHelpTopic(std::string_view topic) { return shared().openLink("help/topic/" + std::string(topic)); }

bool SPLinks::openReviewLink() { return shared().openLink("review-site"); }

bool SPLinks::openTagLink(int64_t tag) { return tag == 0 && openSiteLink(); }

bool SPLinks::sendFeedback() { return shared().composeFeedbackEmail(); }
