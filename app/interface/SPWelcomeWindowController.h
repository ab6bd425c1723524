#pragma once

#include <string>

// The welcome and accessibility-permission guide. For now it only notes which page was asked
// for (in the start-up journal) and whether its window shows; the pages come with the guide.
class SPWelcomeWindowController {
public:
    void doLoading() { show("loading"); }
    void doWelcome() { show("welcome"); }
    void doUpgradeWelcome() { show("upgrade welcome"); }
    void doWarning() { show("warning"); }
    void doAX() { show("accessibility"); }
    void doTutorial() { show("tutorial"); }
    // Draws the user's eye to the guide: shows its window again first if it was closed, so
    // that a held engine always leaves the user something to answer.
    void bringAttentionToWindow();

    const std::string& page() const { return page_; }
    bool isWindowVisible() const { return visible_; }
    void closeWindow() { visible_ = false; }

private:
    void show(std::string page);

    std::string page_;
    bool visible_ = false;
};
