// The program's command line as a user meets it, by the program itself: --help and --version
// answer on standard output, and a command line it cannot run is refused with one line that says
// what is wrong, then the usage, on standard error, exit status 2, before anything runs.
#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "tests/platform/ScratchFolder.h"
#include "tests/support/IndependentReaders.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fs = std::filesystem;
using platform::test::ScratchFolder;
using stillpress::testing::ToolError;
using stillpress::testing::ToolRun;

namespace {

ToolRun runProgram(const std::vector<std::string>& arguments) {
    std::vector<std::string> command = {STILLPRESS_PROGRAM};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return stillpress::testing::runTool(command, ToolError::Apart);
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace

TEST(CommandLine, EachFaultIsToldInOneLineThenTheUsageWithStatus2) {
    ScratchFolder folder;
    const std::string scenario = (folder / "road.json").string();
    ScratchFolder::writeText(scenario, R"({"steps": []})");
    const std::string home = (folder / "home").string();
    struct Case {
        std::vector<std::string> arguments;
        std::string told;  // the first line on standard error
    };
    const std::vector<Case> cases = {
        {{"--frobnicate"}, "stillpress: unknown option '--frobnicate'"},
        {{"--scenario", scenario, "--frob=1"}, "stillpress: unknown option '--frob=1'"},
        {{"-x"}, "stillpress: unknown option '-x'"},
        {{"--s", scenario}, "stillpress: option '--s' is ambiguous: it could be --scenario, --snapshots"},
        {{"--scenario"}, "stillpress: option '--scenario' needs an argument"},
        {{"--home", home, "--snapshots"}, "stillpress: option '--snapshots' needs an argument"},
        {{"--scenario", ""}, "stillpress: option '--scenario' needs FILE, not an empty argument"},
        {{"--home="}, "stillpress: option '--home' needs DIR, not an empty argument"},
        {{"--home", home, "--home", home}, "stillpress: option '--home' is given twice"},
        {{"--scenario=" + scenario, "--scenario", scenario}, "stillpress: option '--scenario' is given twice"},
        {{"--events", "--events"}, "stillpress: option '--events' is given twice"},
        {{"--real-time=yes"}, "stillpress: option '--real-time' takes no argument ('--real-time=yes')"},
        {{"--help=all"}, "stillpress: option '--help' takes no argument ('--help=all')"},
        {{scenario}, "stillpress: unexpected argument '" + scenario + "' (not an option)"},
        {{"--home", home, "--", "--events"}, "stillpress: unexpected argument '--events' (not an option)"},
        {{"--desktop", "--scenario", scenario}, "stillpress: option '--desktop' cannot be used with '--scenario'"},
        {{"--real-time", "--desktop"}, "stillpress: option '--desktop' cannot be used with '--real-time'"},
    };
    for (const Case& c : cases) {
        std::string line;
        for (const std::string& argument : c.arguments) line += " [" + argument + "]";
        SCOPED_TRACE(line);
        const ToolRun run = runProgram(c.arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(firstLine(run.error), c.told) << run.error;
        EXPECT_TRUE(run.error.substr(run.error.find('\n') + 1).starts_with("usage: stillpress ")) << run.error;
        EXPECT_EQ(run.output, "") << "nothing ran";
        EXPECT_FALSE(fs::exists(home)) << "nothing ran";
    }
}

// --help tells every option, and the program runs no scenario.
TEST(CommandLine, HelpTellsWhatEveryOptionDoesOnStandardOutput) {
    const ToolRun run = runProgram({"--help"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.error, "");
    EXPECT_TRUE(run.output.starts_with("usage: stillpress ")) << run.output;
    for (const char* option : {"\n  --scenario FILE ", "\n  --snapshots DIR ", "\n  --home DIR ", "\n  --real-time ",
                               "\n  --events ", "\n  --desktop ", "\n  --help ", "\n  --version "})
        EXPECT_NE(run.output.find(option), std::string::npos) << option;
    EXPECT_EQ(run.output.find("scenario the main road"), std::string::npos) << "no demo ran";
}

// --version tells the version the bundle's information names.
TEST(CommandLine, VersionTellsTheBundlesVersion) {
    const auto info = platform::PropertyList::readFile(platform::Bundle::defaultResourcesPath() / "Info.plist");
    ASSERT_TRUE(info.ok());
    const platform::Value* version = info->find("CFBundleShortVersionString");
    ASSERT_TRUE(version && version->asString());
    const ToolRun run = runProgram({"--version"});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "stillpress " + *version->asString() + "\n");
    EXPECT_EQ(run.error, "");
}

// An option's argument after "=" or after the option, and an unambiguous abbreviation, run alike.
TEST(CommandLine, ArgumentsAfterAnEqualsSignOrSeparateRunTheSame) {
    ScratchFolder folder;
    const std::string scenario = (folder / "road.json").string();
    ScratchFolder::writeText(scenario, R"({"name": "a short road", "steps": [{"rest": 1}]})");
    for (const std::vector<std::string>& arguments :
         std::vector<std::vector<std::string>>{{"--scenario", scenario},
                                               {"--scenario=" + scenario},
                                               {"--scen=" + scenario, "--home=" + (folder / "h").string()}}) {
        const ToolRun run = runProgram(arguments);
        EXPECT_EQ(run.status, 0) << run.error;
        EXPECT_EQ(firstLine(run.output), "scenario a short road") << arguments[0];
    }
    EXPECT_TRUE(fs::is_directory(folder / "h"));
}
