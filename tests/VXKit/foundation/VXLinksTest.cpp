#include "VXKit/foundation/VXLinks.h"

#include "tests/VXKit/ScratchBundle.h"

#include "platform/sim/Session.h"

#include <gtest/gtest.h>
#include <uriparser/Uri.h>

#include <map>
#include <optional>
#include <string>

namespace {

using platform::Value;

struct NamedLinks : VXLinks {
    std::string binaryIdentifier() const override { return "qmro"; }
    std::string identifier() const override { return "stillpress"; }
    std::string displayName() const override { return name; }
    std::string name = "Stillpress";
};

class VXLinksTest : public testing::Test {
protected:
    VXLinksTest() {
        bundle.writePlist("Info",
                          Value::dictionary({{"CFBundleVersion", "344"}, {"CFBundleShortVersionString", "2.1"}}));
        session.processInfo().setSystemVersion({10, 9, 5});
        const std::string model = "MacBookPro11,1";
        std::vector<uint8_t> bytes(model.begin(), model.end());
        bytes.push_back(0);
        session.processInfo().setMachineModel(bytes);
    }

    std::vector<std::string> opened() {
        std::vector<std::string> urls;
        for (const auto& entry : session.workspace().openedURLs()) {
            EXPECT_EQ(entry.bundleIdentifier, "") << "opened with the user's own choice";
            urls.push_back(entry.url);
        }
        return urls;
    }

    // The query of a mail address decoded by an independent parser.
    static std::map<std::string, std::string> mailQuery(const std::string& address) {
        const size_t question = address.find('?');
        std::map<std::string, std::string> fields;
        UriQueryListA* list = nullptr;
        int count = 0;
        EXPECT_EQ(uriDissectQueryMallocExA(&list, &count, address.data() + question + 1,
                                           address.data() + address.size(), URI_FALSE, URI_BR_DONT_TOUCH),
                  URI_SUCCESS);
        for (UriQueryListA* item = list; item; item = item->next) fields[item->key] = item->value ? item->value : "";
        uriFreeQueryListA(list);
        return fields;
    }

    platform::sim::Session session;
    vxkit::test::ScratchBundle bundle;
};

TEST_F(VXLinksTest, LinksGoToTheRedirectPathOfTheIdentityAskedOverHttps) {
    const VXLinks base;
    const NamedLinks named;
    const struct {
        const VXLinks& links;
        const char* name;
        const char* expected;
    } cases[] = {
        {base, "help", "https://www.quillfern.example/link/0/help"},
        {named, "tutorial/mouse", "https://www.quillfern.example/link/stillpress/tutorial/mouse"},
        // A topic cannot add a query or a fragment, nor make the address invalid.
        {named, "help/topic/Dwell times?x=1#top",
         "https://www.quillfern.example/link/stillpress/help/topic/Dwell%20times%3Fx%3D1%23top"},
        {named, "help/topic/r\xC3\xA9glages", "https://www.quillfern.example/link/stillpress/help/topic/r%C3%A9glages"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto link = c.links.makeLink(c.name);
        ASSERT_TRUE(link);
        EXPECT_EQ(link->string(), c.expected);
    }
    EXPECT_TRUE(named.openLink("site"));
    EXPECT_EQ(opened(), std::vector<std::string>{"https://www.quillfern.example/link/stillpress/site"});
    EXPECT_EQ(base.appStoreURL()->string(), "macappstore://apps.store.example/app/id0?mt=12");
}

TEST_F(VXLinksTest, AppTokenJoinsTheBinaryIdentifierAndTheBuildNumber) {
    const struct {
        Value build;
        const char* expected;
    } cases[] = {
        {"344", "qmro-344"},
        {"57b3", "qmro-57"},
        {"b57", "qmro-unk"},
        {Value(), "qmro-unk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        platform::Dictionary info{{"CFBundleShortVersionString", "2.1"}};
        if (!c.build.isNull()) info["CFBundleVersion"] = c.build;
        bundle.writePlist("Info", Value(info));
        EXPECT_EQ(NamedLinks().appToken(), c.expected);
    }
    bundle.writePlist("Info", Value::dictionary({{"CFBundleVersion", "344"}}));
    EXPECT_EQ(VXLinks().appToken(), "0-344");
    EXPECT_EQ(VXLinks::cleanString(Value(12)), "unk");
}

TEST_F(VXLinksTest, FeedbackMailIsOneAddressWithEveryPartEncoded) {
    EXPECT_TRUE(NamedLinks().composeFeedbackEmail());
    EXPECT_EQ(opened(), std::vector<std::string>{
                            "mailto:support@quillfern.example"
                            "?subject=Stillpress%20Feedback"
                            "&body=Here%27s%20how%20I%20feel%20about%20Stillpress%3A%0D%0A%0D%0A--%0D%0A"
                            "%28I%27m%20using%20Stillpress%202.1%20%28qmro-344%29%20with%20Mac%20OS%20X%2010.9.5"
                            "%20on%20MacBookPro11%2C1%29%0D%0A"});
}

TEST_F(VXLinksTest, OddCharactersInTheTextsStayInTheirPart) {
    NamedLinks odd;
    odd.name = "Q&A?body=x#1 %20+\xC3\xA9";
    const std::string model = "Mac&Pro?x=1";
    std::vector<uint8_t> bytes(model.begin(), model.end());
    bytes.push_back(0);
    session.processInfo().setMachineModel(bytes);

    ASSERT_TRUE(odd.composeFeedbackEmail());
    const std::string address = opened().at(0);
    EXPECT_EQ(address.substr(0, address.find('?')), "mailto:support@quillfern.example");
    const auto fields = mailQuery(address);
    const std::map<std::string, std::string> expected{
        {"subject", odd.name + " Feedback"},
        {"body", "Here's how I feel about " + odd.name + ":\r\n\r\n--\r\n(I'm using " + odd.name +
                     " 2.1 (qmro-344) with Mac OS X 10.9.5 on Mac&Pro?x=1)\r\n"},
    };
    EXPECT_EQ(fields, expected);
}

}  // namespace
