// Addresses open through the desktop's xdg-open, started without a shell with the address as
// its one word, whatever the address holds; text that is no address starts nothing.
#include "platform/x11/XConnection.h"
#include "platform/x11/XWorkspace.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/RealDesktop.h"
#include "tests/desktop/support/ScopedEnvironment.h"
#include "tests/desktop/support/XvfbDisplay.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

using namespace desktop;
using namespace std::chrono_literals;

namespace {

// A folder of the test's own with an xdg-open that writes the words it was given, each ended by
// a NUL, to a file of its own in `opened/`.
struct RecordingOpener {
    std::filesystem::path folder;

    RecordingOpener() {
        char name[] = "/tmp/stillpress-links-XXXXXX";
        if (!mkdtemp(name)) throw std::runtime_error("cannot make a folder for the test");
        folder = name;
        std::filesystem::create_directories(folder / "bin");
        std::filesystem::create_directories(folder / "opened");
        const std::filesystem::path opener = folder / "bin" / "xdg-open";
        std::ofstream(opener) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"" << (folder / "opened").string()
                              << "/$$.part\" && mv \"" << (folder / "opened").string() << "/$$.part\" \""
                              << (folder / "opened").string() << "/$$\"\n";
        ::chmod(opener.c_str(), 0755);
    }
    ~RecordingOpener() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    // The words of each call so far.
    std::vector<std::vector<std::string>> calls() const {
        std::vector<std::vector<std::string>> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "opened")) {
            if (entry.path().extension() == ".part") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            std::vector<std::string> words;
            for (size_t at = 0, end; (end = text.find('\0', at)) != std::string::npos; at = end + 1)
                words.push_back(text.substr(at, end - at));
            found.push_back(words);
        }
        return found;
    }
    void forget() const {
        for (const auto& entry : std::filesystem::directory_iterator(folder / "opened"))
            std::filesystem::remove(entry.path());
    }
};

}  // namespace

TEST(DesktopLinks, AnAddressReachesXdgOpenAsItsOneWordWithoutAShell) {
    SKIP_WITHOUT_REAL_DESKTOP();
    const RecordingOpener opener;
    const XvfbDisplay xvfb(opener.folder, 640, 480);
    std::string error;
    const std::unique_ptr<platform::x11::XConnection> connection = platform::x11::XConnection::open(xvfb.name(), error);
    ASSERT_TRUE(connection) << error;
    const std::string path = (opener.folder / "bin").string() + ":" + (getenv("PATH") ? getenv("PATH") : "");
    const ScopedEnvironment environment({{"PATH", path}});
    platform::x11::XWorkspace workspace(*connection, getpid(), "com.quillfern.Stillpress", "Stillpress");

    const std::string pwned = (opener.folder / "pwned").string();
    const std::string accepted[] = {
        "https://example.org/help?topic=dwell&lang=en#top",
        "https://example.org/a;touch%20" + pwned + "?q='quoted'&x=$(touch%20" + pwned + ")",
        "mailto:support@example.org?subject=Stillpress%20help",
        "https://example.org/--help",
    };
    for (const std::string& url : accepted) {
        opener.forget();
        EXPECT_TRUE(workspace.openURL(url)) << url;
        ASSERT_TRUE(eventually([&] { return !opener.calls().empty(); }, 5s)) << url;
        const auto calls = opener.calls();
        ASSERT_EQ(calls.size(), 1u) << url;
        EXPECT_EQ(calls[0], std::vector<std::string>{url});
    }
    // No address, or more than one: nothing starts.
    opener.forget();
    for (const std::string& text :
         std::vector<std::string>{"-h", "--help https://example.org", "https://example.org/a b", "not an address",
                                  "https://example.org/\"; touch " + pwned + "; \""})
        EXPECT_FALSE(workspace.openURL(text)) << text;
    std::this_thread::sleep_for(300ms);
    EXPECT_TRUE(opener.calls().empty());
    EXPECT_FALSE(std::filesystem::exists(pwned));
}
