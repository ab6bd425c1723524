#include "VXKit/services/VXHTMLUtils.h"

#include "tests/VXKit/services/RecordedLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Links = std::vector<VXHTMLLink>;

class VXHTMLUtilsTest : public testing::Test {
protected:
    vxkit::test::RecordedLog log;
};

TEST_F(VXHTMLUtilsTest, FindsLinksWithAnAddressAndTextInDocumentOrder) {
    const struct {
        const char* what;
        std::string html;
        Links expected;
    } cases[] = {
        {"nested later link",
         R"(<a href="one">One</a><p>text <a href="two">Two</a></p>)",
         {{"one", "One"}, {"two", "Two"}}},
        {"capitals", R"(<A HREF="x.html">Big</A>)", {{"x.html", "Big"}}},
        {"text of nested elements, not comments or alt text",
         R"(<a href="e"><em>emph</em>asis<!-- no --><img alt="alt"></a>)",
         {{"e", "emphasis"}}},
        {"image only", R"(<a href="i"><img src="i.png" alt="picture"></a>)", {}},
        {"no address", R"(<a name="top">Top</a><a>bare</a>)", {}},
        {"first href with a value wins", R"(<a href="first" href="second">x</a>)", {{"first", "x"}}},
        {"entities decoded, address as written",
         R"(<a href="../a?x=1&amp;y=2">A &amp; B</a>)",
         {{"../a?x=1&y=2", "A & B"}}},
        {"a link inside a link",
         R"(<div><a href="outer">o<a href="inner">i</a></a></div>)",
         {{"outer", "o"}, {"inner", "i"}}},
        {"no links", "<p>nothing here</p>", {}},
        {"not HTML at all", "just words", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(VXHTMLUtils::extractLinks(c.html), c.expected);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VXHTMLUtilsTest, AnEmptyTextGivesNothingAndNoLog) {
    EXPECT_TRUE(VXHTMLUtils::extractLinks("").empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(VXHTMLUtilsTest, HostileDocumentsAreParsedWithinBoundsOrRefused) {
    // Depth: a nesting the parser takes gives the link; far more than any stack would survive
    // recursively gives the link or, past the parser's own depth limit, nothing at all.
    const Links theLink{{"deep", "d"}};
    for (const int depth : {100, 200000}) {
        SCOPED_TRACE(depth);
        std::string deep;
        for (int i = 0; i < depth; ++i) deep += "<span>";
        deep += R"(<a href="deep">d</a>)";
        const Links found = VXHTMLUtils::extractLinks(deep);
        if (depth == 100) EXPECT_EQ(found, theLink);
        else EXPECT_TRUE(found.empty() || found == theLink) << found.size() << " links";
    }

    // Entity declarations are not expanded, and nothing is fetched.
    std::string laughs = R"(<!DOCTYPE html [<!ENTITY a "lolololololololol">)";
    for (char name = 'b'; name <= 'k'; ++name) {
        std::string tenOfThePrevious;
        for (int i = 0; i < 10; ++i) tenOfThePrevious += std::string("&") + static_cast<char>(name - 1) + ";";
        laughs += std::string("<!ENTITY ") + name + " \"" + tenOfThePrevious + "\">";
    }
    laughs += R"(]><a href="http://127.0.0.1:9/x">&k;&k;</a><img src="http://127.0.0.1:9/y">)";
    EXPECT_EQ(VXHTMLUtils::extractLinks(laughs), (Links{{"http://127.0.0.1:9/x", "&k;&k;"}}));

    // Too large to take.
    const std::string huge(VXHTMLUtils::kMaxInputBytes + 1, 'x');
    EXPECT_TRUE(VXHTMLUtils::extractLinks(huge).empty());
    EXPECT_EQ(log.lines(), std::vector<std::string>{"[ERROR] VXHTMLUtils: Failed to create parser"});
}

TEST_F(VXHTMLUtilsTest, ASchemeIsLowerCaseLettersDigitsAndPlusMinusDotBeforeAColon) {
    const struct {
        const char* address;
        bool hasScheme;
    } cases[] = {
        {"mailto:someone", true}, {"http://example.com", true},  {"x-my+app.v2:open", true},
        {"images/a.png", false},  {"HTTP://example.com", false}, {":nothing", false},
        {"a b:c", false},
    };
    for (const auto& c : cases) {
        const auto hasScheme = VXHTMLUtils::urlstrHasScheme(c.address);
        ASSERT_TRUE(hasScheme.ok()) << c.address;
        EXPECT_EQ(*hasScheme, c.hasScheme) << c.address;
    }
}

}  // namespace
