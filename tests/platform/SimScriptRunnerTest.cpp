#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <string>

using namespace platform;
using platform::sim::SimBrowser;

namespace {

class SimScriptRunnerTest : public ::testing::Test {
protected:
    SimScriptRunnerTest() {
        session.workspace().launch("com.example.Browser", "Browser");
        session.workspace().launch("com.example.Editor", "Editor");
        browser.openWindow("https://example.org/", "Front \"page\"");
    }
    // The result, or "error <code>".
    std::string run(std::string_view source) {
        Result<std::optional<std::string>> result = session.scriptRunner().run(source);
        if (!result) return "error " + std::to_string(result.error().code);
        return result->value_or("(none)");
    }

    sim::Session session;
    SimBrowser& browser = session.scriptRunner().addBrowser("com.example.Browser", SimBrowser::Dialect::Safari);
};

TEST_F(SimScriptRunnerTest, ScriptsAreParsedNotPatternMatched) {
    const std::string tell = "tell application id \"com.example.Browser\"\n";
    const struct {
        std::string source;
        std::string result;
    } cases[] = {
        {tell + "  get URL of current tab of window 1\nend tell\n", "https://example.org/"},
        {tell + "  GET name OF current tab of window 1\nend tell", "Front \"page\""},
        {tell + "  search the web for \"a \\\"quoted\\\" \\\\ text\"\nend tell\n", "(none)"},
        {tell + "  activate\nend tell\n", "(none)"},
        // Text pasted in without escaping breaks out of its literal: the rest is script, here a
        // command the browser does not know, or a syntax error.
        {tell + "  search the web for \"say \"hi\"\"\nend tell\n", "error -1708"},
        {tell + "  search the web for \"x\\\"\nend tell\n", "error -2741"},
        {tell + "  search the web for \"\\q\"\nend tell\n", "error -2741"},
        {tell + "  activate\n", "error -2741"},
        {"activate\n", "error -2741"},
        {tell + tell + "end tell\nend tell\n", "error -2741"},
        // Commands of another dialect, applications that are not running or not scriptable.
        {tell + "  get title of active tab of first window\nend tell\n", "error -1708"},
        {"tell application id \"com.example.Gone\"\n  activate\nend tell\n", "error -600"},
        {"tell application id \"com.example.Editor\"\n  get URL of current tab of window 1\nend tell\n", "error -1708"},
    };
    for (const auto& c : cases) EXPECT_EQ(run(c.source), c.result) << c.source;
    EXPECT_EQ(browser.searches(), (std::vector<std::string>{"a \"quoted\" \\ text"}));
    EXPECT_EQ(session.workspace().frontmostApplicationPid(),
              session.workspace().runningApplications().at(1).pid);  // the browser, activated
}

TEST(SimPasteboardTest, EachClearIsANewChange) {
    sim::Session session;
    Pasteboard& pasteboard = Pasteboard::general();
    EXPECT_EQ(pasteboard.changeCount(), 0);
    EXPECT_EQ(pasteboard.clearContents(), 1);
    pasteboard.setString("public.html", "<b>old</b>");
    pasteboard.setString(Pasteboard::kStringType, "text");
    pasteboard.setString("public.html", "<b>new</b>");
    EXPECT_EQ(pasteboard.changeCount(), 1);
    EXPECT_EQ(pasteboard.types(), (std::vector<std::string>{"public.html", std::string(Pasteboard::kStringType)}));
    EXPECT_EQ(pasteboard.stringForType("public.html"), "<b>new</b>");
    session.pasteboard().copyString("copied elsewhere");
    EXPECT_EQ(pasteboard.changeCount(), 2);
    EXPECT_EQ(pasteboard.types(), (std::vector<std::string>{std::string(Pasteboard::kStringType)}));
    EXPECT_EQ(pasteboard.dataForType("public.html"), std::nullopt);
}

}  // namespace
