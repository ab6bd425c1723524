#include "platform/foundation/ScriptableApplication.h"
#include "platform/foundation/ScriptingDefinition.h"
#include "platform/sim/Session.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace platform;

namespace {

constexpr const char* kTerms = R"({"classes": [
  {"name": "application", "plural": "applications",
   "properties": [{"name": "volume", "key": "volume", "type": "integer", "access": "rw"},
                  {"name": "muted", "key": "muted", "type": "boolean", "access": "rw"},
                  {"name": "version", "key": "version", "type": "text", "access": "r"},
                  {"name": "current song", "key": "currentSong", "type": "song", "access": "r"}],
   "elements": [{"type": "song", "key": "songs"}]},
  {"name": "song", "plural": "songs",
   "properties": [{"name": "name", "key": "name", "type": "text", "access": "r"},
                  {"name": "rating", "key": "rating", "type": "integer", "access": "rw"}]}]})";

struct Song : ScriptObject {
    std::string name;
    int64_t rating = 0;
    Song(std::string n, int64_t r) : name(std::move(n)), rating(r) {}
    std::string scriptClassName() const override { return "song"; }
    std::optional<Value> valueForKey(std::string_view key) const override {
        if (key == "name") return Value(name);
        if (key == "rating") return Value(static_cast<long long>(rating));
        return std::nullopt;
    }
    bool setValueForKey(std::string_view key, const Value& value) override {
        if (key != "rating") return false;
        rating = *value.integerValue();
        return true;
    }
    std::optional<ObjectSpecifier> objectSpecifier() const override { return ObjectSpecifier::named("songs", name); }
};

struct Jukebox : ScriptObject {
    int64_t volume = 5;
    bool muted = false;
    std::vector<std::shared_ptr<Song>> songs{std::make_shared<Song>("Blue", 4),
                                             std::make_shared<Song>("Red \"Live\"", 3)};
    std::string scriptClassName() const override { return "application"; }
    std::optional<Value> valueForKey(std::string_view key) const override {
        if (key == "volume") return Value(static_cast<long long>(volume));
        if (key == "muted") return Value(muted);
        if (key == "version") return Value("2.1");
        return std::nullopt;
    }
    Ref objectForKey(std::string_view key) const override { return key == "currentSong" ? songs.front() : nullptr; }
    std::vector<Ref> elementsForKey(std::string_view key) const override {
        return key == "songs" ? std::vector<Ref>(songs.begin(), songs.end()) : std::vector<Ref>{};
    }
    bool setValueForKey(std::string_view key, const Value& value) override {
        if (key == "volume") volume = *value.integerValue();
        else if (key == "muted") muted = *value.boolValue();
        else return false;
        return true;
    }
};

class ScriptableApplicationTest : public ::testing::Test {
protected:
    ScriptableApplicationTest() { session.workspace().launch("com.example.Jukebox", "Jukebox"); }

    // The result, "(none)", or "error <code>".
    std::string tell(const std::string& command) {
        Result<std::optional<std::string>> result =
            session.scriptRunner().run("tell application id \"com.example.Jukebox\"\n  " + command + "\nend tell\n");
        if (!result) return "error " + std::to_string(result.error().code);
        return result->value_or("(none)");
    }

    sim::Session session;
    Jukebox jukebox;
    std::unique_ptr<ScriptableApplication::Publication> publication =
        std::make_unique<ScriptableApplication::Publication>(
            "com.example.Jukebox",
            std::make_shared<ScriptableApplication>(*ScriptingDefinition::fromJSON(kTerms), jukebox, "Jukebox"));
};

TEST_F(ScriptableApplicationTest, ScriptsGetAndSetThroughTheObjectModel) {
    const struct {
        const char* command;
        const char* result;
    } cases[] = {
        {"get volume", "5"},
        {"set volume to 7", "(none)"},
        {"get volume", "7"},
        {"set muted to true", "(none)"},
        {"get muted", "true"},
        {"get version", "2.1"},
        {"get name of current song", "Blue"},
        {"get current song", "song \"Blue\" of application \"Jukebox\""},
        {"get name of every song", "{\"Blue\", \"Red \\\"Live\\\"\"}"},
        {"get songs",
         "{song \"Blue\" of application \"Jukebox\", song \"Red \\\"Live\\\"\" of application \"Jukebox\"}"},
        {"get rating of song \"Red \\\"Live\\\"\"", "3"},
        {"get name of song 2", "Red \"Live\""},
        {"set rating of song \"Blue\" to 5", "(none)"},
        {"get rating of current song", "5"},
        // Refusals, each with the scripting error a script would see.
        {"get song \"Green\"", "error -1728"},
        {"get name of song 3", "error -1728"},
        {"get tempo", "error -1728"},
        {"get name of volume", "error -1728"},
        {"set version to \"3\"", "error -10006"},
        {"set current song to \"Blue\"", "error -10006"},
        {"set rating of every song to 1", "error -10006"},
        {"set muted to 3", "error -1700"},
        {"set volume to loud", "error -1700"},
        {"play", "error -1708"},
        {"set volume", "error -1708"},
    };
    for (const auto& c : cases) EXPECT_EQ(tell(c.command), c.result) << c.command;
    EXPECT_EQ(jukebox.volume, 7);
    EXPECT_EQ(jukebox.songs.front()->rating, 5);
    EXPECT_EQ(jukebox.songs.back()->rating, 3) << "a refused set changes nothing";
}

TEST_F(ScriptableApplicationTest, AWithdrawnApplicationNoLongerAnswers) {
    auto kept = std::make_shared<ScriptableApplication>(*ScriptingDefinition::fromJSON(kTerms), jukebox, "Jukebox");
    auto second = std::make_unique<ScriptableApplication::Publication>("com.example.Jukebox", kept);
    publication.reset();  // withdrawing an older publication leaves the newer one
    EXPECT_EQ(tell("get volume"), "5");
    second.reset();
    EXPECT_EQ(tell("get volume"), "error -1708");
    EXPECT_EQ(kept->perform("get volume", {}).error().code, -1708) << "detached from its root";
}

TEST(ScriptingDefinitionTest, RefusesWhatIsNoDefinition) {
    for (const char* text : {"", "[]", R"({"classes": [{"name": "song"}]})",
                             R"({"classes": [{"name": "application", "properties": [{"name": "x"}]}]})",
                             R"({"classes": [{"name": "application", "elements": 3}]})"})
        EXPECT_EQ(ScriptingDefinition::fromJSON(text).error().code, -2700) << text;
}

}  // namespace
