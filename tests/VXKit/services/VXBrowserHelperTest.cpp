#include "VXKit/services/VXBrowserHelper.h"

#include "platform/foundation/time/RunLoop.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace platform;
using platform::sim::SimBrowser;

namespace {

const std::string kSafari = "com.apple.Safari";
const std::string kChrome = "com.google.Chrome";
const std::string kFirefox = "org.mozilla.firefox";
const std::string kEditor = "com.example.TextEditor";
const std::string kTrickyTitle = R"(Say "hi" \ or \" not)";

class VXBrowserHelperTest : public ::testing::Test {
protected:
    VXBrowserHelperTest() {
        for (const std::string& identifier : {kSafari, kChrome, kFirefox, kEditor})
            workspace().install(identifier, "/Applications/" + identifier + ".app");
        workspace().setDefaultApplication("http", kFirefox);
    }
    sim::SimWorkspace& workspace() { return session.workspace(); }
    SimBrowser& launchBrowser(const std::string& identifier, SimBrowser::Dialect dialect) {
        workspace().launch(identifier, identifier);
        return session.scriptRunner().addBrowser(identifier, dialect);
    }
    void setOverride(Value value) {
        session.defaults().setObject(VXBrowserHelper::kDefaultBrowserOverrideKey, std::move(value));
    }

    sim::Session session;
};

TEST_F(VXBrowserHelperTest, TheDefaultBrowserIsTheOverrideOrTheWorkspacesChoice) {
    EXPECT_EQ(VXBrowserHelper::defaultBrowser(), kFirefox);
    setOverride("com.operasoftware.Opera");
    EXPECT_EQ(VXBrowserHelper::defaultBrowser(), "com.operasoftware.Opera");
    setOverride("");
    EXPECT_EQ(VXBrowserHelper::defaultBrowser(), kFirefox);
    workspace().setDefaultApplication("http", "com.example.Uninstalled");
    EXPECT_EQ(VXBrowserHelper::defaultBrowser(), std::nullopt);

    EXPECT_EQ(VXBrowserHelper::knownBrowsers().size(), 10u);
    EXPECT_EQ(VXBrowserHelper::bestBrowserFromApp("org.mozilla.nightly"), "org.mozilla.nightly");
    EXPECT_EQ(VXBrowserHelper::bestBrowserFromApp("com.google.Chrome.canary"), "com.google.Chrome.canary");
    setOverride(kSafari);
    EXPECT_EQ(VXBrowserHelper::bestBrowserFromApp(kEditor), kSafari);
}

TEST_F(VXBrowserHelperTest, AddressesOpenInTheChosenBrowser) {
    VXBrowserHelper::openUrl(URL::make("https://example.org/a"), kChrome);
    VXBrowserHelper::openUrl(URL::make("https://example.org/b"), std::nullopt);
    VXBrowserHelper::openUrl(std::nullopt, kChrome);
    VXBrowserHelper::openUrlFromApp(URL::make("https://example.org/c"), kEditor);
    VXBrowserHelper::openUrlFromApp(URL::make("https://example.org/d"), kSafari);
    EXPECT_EQ(workspace().openedURLs().records(), (std::vector<sim::SimWorkspace::OpenedURL>{
                                                      {"https://example.org/a", kChrome},
                                                      {"https://example.org/b", ""},
                                                      {"https://example.org/c", kFirefox},
                                                      {"https://example.org/d", kSafari},
                                                  }));
}

TEST_F(VXBrowserHelperTest, WebSearchesReachTheBrowserAsTyped) {
    SimBrowser& safari = launchBrowser(kSafari, SimBrowser::Dialect::Safari);
    EXPECT_FALSE(VXBrowserHelper::searchForText("cats", kFirefox));
    EXPECT_FALSE(VXBrowserHelper::searchForTextFromApp("cats", kEditor));  // the default cannot search
    EXPECT_TRUE(VXBrowserHelper::searchForText("", kSafari));
    const std::string text = "end tell\n\"quoted\" and \\back\\slashed\\";
    EXPECT_TRUE(VXBrowserHelper::searchForText(text, kSafari));
    RunLoop::main().runFor(0.1);  // the search runs on the global queue
    EXPECT_EQ(safari.searches(), (std::vector<std::string>{text}));
    EXPECT_EQ(
        session.scriptRunner().scripts(),
        (std::vector<std::string>{"tell application id \"com.apple.Safari\"\n"
                                  "  activate\n"
                                  "  search the web for \"end tell\n\\\"quoted\\\" and \\\\back\\\\slashed\\\\\"\n"
                                  "end tell\n"}));
    EXPECT_EQ(workspace().runningApplication(workspace().frontmostApplicationPid())->bundleIdentifier, kSafari);
}

TEST_F(VXBrowserHelperTest, TheFrontTabOfEachBrowserFamily) {
    SimBrowser& safari = launchBrowser(kSafari, SimBrowser::Dialect::Safari);
    SimBrowser& chrome = launchBrowser(kChrome, SimBrowser::Dialect::Chrome);
    launchBrowser(kFirefox, SimBrowser::Dialect::Chrome);  // scriptable or not, it is not asked
    safari.openWindow("https://example.org/behind", "Behind");
    safari.openWindow("https://example.org/safari", kTrickyTitle);
    chrome.openWindow("http://example.org/chrome", "Chrome \"tab\"");
    EXPECT_EQ(VXBrowserHelper::getFrontmostUrlForApp(kSafari), URL::make("https://example.org/safari"));
    EXPECT_EQ(VXBrowserHelper::getFrontmostTitleForApp(kSafari), kTrickyTitle);
    EXPECT_EQ(VXBrowserHelper::getFrontmostUrlForApp(kChrome), URL::make("http://example.org/chrome"));
    EXPECT_EQ(VXBrowserHelper::getFrontmostTitleForApp(kChrome), "Chrome \"tab\"");
    const size_t asked = session.scriptRunner().scripts().size();
    EXPECT_EQ(VXBrowserHelper::getFrontmostUrlForApp(kFirefox), std::nullopt);
    EXPECT_EQ(VXBrowserHelper::getFrontmostTitleForApp("com.google.Chrome.canary"), std::nullopt);  // not running
    EXPECT_EQ(VXBrowserHelper::getFrontmostTitleForApp(std::nullopt), std::nullopt);
    EXPECT_EQ(session.scriptRunner().scripts().size(), asked);

    // Only web pages count: a local file is no web address, nor are other schemes that begin
    // with "http", nor text that is no address at all; the titles still count.
    const struct {
        const char* address;
        bool webPage;
    } addresses[] = {
        {"https://example.org/a?b#c", true},
        {"HTTP://EXAMPLE.ORG/", true},
        {"http://[::1]:8080/", true},
        {"httpish nonsense", false},
        {"httpfoo://example.org/", false},
        {"http-x:example", false},
        {"https:no-host", false},
        {"http:///path", false},
        {"file:///Users/me/page.html", false},
    };
    for (const auto& a : addresses) {
        chrome.openWindow(a.address, "Page");
        EXPECT_EQ(VXBrowserHelper::getFrontmostUrlForApp(kChrome).has_value(), a.webPage) << a.address;
    }
    chrome.openWindow("file:///Users/me/page.html", "Local page");
    EXPECT_EQ(VXBrowserHelper::getFrontmostTitleForApp(kChrome), "Local page");
    chrome.closeAllWindows();
    EXPECT_EQ(VXBrowserHelper::getFrontmostTitleForApp(kChrome), std::nullopt);
}

// A browser that hangs, or answers too slowly, holds its caller only for the helper's time-out.
TEST_F(VXBrowserHelperTest, ABrowserThatDoesNotAnswerInTimeGivesNothing) {
    SimBrowser& safari = launchBrowser(kSafari, SimBrowser::Dialect::Safari);
    safari.openWindow("https://example.org/safari", "Safari");
    const struct {
        TimeInterval answerTime;
        bool answered;
    } cases[] = {
        {0.5, true},
        {VXBrowserHelper::kScriptTimeout + 1, false},
        {kDistantFuture, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answerTime);
        safari.setAnswerTime(c.answerTime);
        const TimePoint asked = session.clock().now();
        const auto title = VXBrowserHelper::getFrontmostTitleForApp(kSafari);
        EXPECT_EQ(title.has_value(), c.answered);
        EXPECT_LE(session.clock().now() - asked, VXBrowserHelper::kScriptTimeout);
    }

    // Searches run on the global queue, bounded the same way.
    EXPECT_TRUE(VXBrowserHelper::searchForText("cats", kSafari));
    RunLoop::main().runFor(VXBrowserHelper::kScriptTimeout + 1);
    EXPECT_TRUE(safari.searches().empty());
}

}  // namespace
