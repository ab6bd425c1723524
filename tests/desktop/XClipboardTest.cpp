// The general pasteboard on the CLIPBOARD selection of an X server of the test's own, judged by
// xclip, another client of the same server, both ways.
#include "platform/x11/XClipboard.h"
#include "tests/desktop/support/ChildProcess.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/XvfbDisplay.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

using namespace desktop;
using namespace std::chrono_literals;
using platform::Pasteboard;
using platform::x11::XClipboard;

namespace {

class ClipboardDesktop {
public:
    ~ClipboardDesktop() {
        owners_.clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    const std::string& display() const { return xvfb_.name(); }
    void endServer() { xvfb_.process().end(); }
    // What xclip reads from the clipboard as that target.
    std::string xclipReads(const std::string& target) {
        return ChildProcess::output({.argv = {"xclip", "-o", "-selection", "clipboard", "-t", target},
                                     .environment = {{"DISPLAY", display()}}});
    }
    // xclip takes the clipboard with these bytes as that target and keeps it until it ends.
    void xclipOwns(const std::string& bytes, const std::string& target) {
        const std::filesystem::path file = folder_ / ("owned-" + std::to_string(owners_.size()));
        std::ofstream(file, std::ios::binary) << bytes;
        owners_.push_back(std::make_unique<ChildProcess>(ChildProcess::Launch{
            .argv = {"xclip", "-quiet", "-selection", "clipboard", "-t", target, "-i", file.string()},
            .environment = {{"DISPLAY", display()}},
            .log = folder_ / ("xclip-" + std::to_string(owners_.size()) + ".log")}));
    }

private:
    static std::filesystem::path makeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-clipboard-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the test's folder");
        return pattern;
    }

    std::filesystem::path folder_ = makeFolder();
    XvfbDisplay xvfb_{folder_, 640, 480};
    std::vector<std::unique_ptr<ChildProcess>> owners_;
};

std::string text(const std::optional<platform::Data>& data) {
    return data ? std::string(data->begin(), data->end()) : "(none)";
}

}  // namespace

TEST(XClipboard, TypesGoUnderTheirXTargetNamesAndBack) {
    EXPECT_EQ(XClipboard::targetsOf(Pasteboard::kStringType),
              (std::vector<std::string>{"UTF8_STRING", "text/plain;charset=utf-8"}));
    EXPECT_EQ(XClipboard::targetsOf("public.png"), std::vector<std::string>{"image/png"});
    EXPECT_EQ(XClipboard::targetsOf("com.example.private"), std::vector<std::string>{"com.example.private"});
    const std::pair<const char*, std::optional<std::string>> rows[] = {
        {"UTF8_STRING", std::string(Pasteboard::kStringType)},
        {"text/plain;charset=utf-8", std::string(Pasteboard::kStringType)},
        {"text/html", std::string("public.html")},
        {"application/x-thing", std::string("application/x-thing")},
        {"com.example.private", std::string("com.example.private")},
        {"TARGETS", std::nullopt},
        {"TIMESTAMP", std::nullopt},
        {"SAVE_TARGETS", std::nullopt},
    };
    for (const auto& [target, type] : rows) EXPECT_EQ(XClipboard::typeOf(target), type) << target;
}

TEST(XClipboard, WhatTheProgramCopiesOtherClientsPasteAndTheirCopyReplacesIt) {
    ClipboardDesktop desktop;
    XClipboard clipboard(desktop.display());
    const int64_t start = clipboard.changeCount();
    clipboard.clearContents();
    clipboard.setString(Pasteboard::kStringType, "Grüße ✓ from the program");
    clipboard.setString("public.html", "<b>bold</b>");
    EXPECT_EQ(clipboard.changeCount(), start + 1);
    EXPECT_EQ(desktop.xclipReads("UTF8_STRING"), "Grüße ✓ from the program");
    EXPECT_EQ(desktop.xclipReads("text/plain;charset=utf-8"), "Grüße ✓ from the program");
    EXPECT_EQ(desktop.xclipReads("text/html"), "<b>bold</b>");
    const std::string targets = desktop.xclipReads("TARGETS");
    for (const char* target : {"TARGETS", "UTF8_STRING", "text/plain;charset=utf-8", "text/html"})
        EXPECT_NE(targets.find(target), std::string::npos) << targets;

    // Another client's copy: the change is counted, the program's own data is gone and the
    // other's is read through the selection.
    desktop.xclipOwns("pasted from xclip", "UTF8_STRING");
    ASSERT_TRUE(eventually([&] { return clipboard.changeCount() > start + 1; }, 5s));
    ASSERT_TRUE(eventually([&] { return clipboard.stringForType(Pasteboard::kStringType) == "pasted from xclip"; }, 5s))
        << text(clipboard.dataForType(Pasteboard::kStringType));
    EXPECT_EQ(clipboard.types(), std::vector<std::string>{std::string(Pasteboard::kStringType)});
    EXPECT_FALSE(clipboard.dataForType("public.html"));

    // And the program's next copy takes it back.
    clipboard.clearContents();
    clipboard.setString(Pasteboard::kStringType, "again");
    EXPECT_EQ(desktop.xclipReads("UTF8_STRING"), "again");
}

TEST(XClipboard, LargeDataComesInPiecesAndOtherTypesUnderTheirOwnNames) {
    ClipboardDesktop desktop;
    XClipboard clipboard(desktop.display());
    std::string large;
    for (int i = 0; large.size() < (3u << 20); ++i) large += "line " + std::to_string(i) + "\n";
    desktop.xclipOwns(large, "UTF8_STRING");
    ASSERT_TRUE(eventually([&] { return !clipboard.types().empty(); }, 5s));
    const std::optional<std::string> read = clipboard.stringForType(Pasteboard::kStringType);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->size(), large.size());
    EXPECT_TRUE(*read == large);

    const std::string png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    desktop.xclipOwns(png, "image/png");
    ASSERT_TRUE(eventually([&] { return clipboard.types() == std::vector<std::string>{"public.png"}; }, 5s));
    EXPECT_EQ(text(clipboard.dataForType("public.png")), png);
}

TEST(XClipboard, AnEmptyClipboardOrAGoneServerAnswersNothingAtOnce) {
    ClipboardDesktop desktop;
    auto clipboard = std::make_unique<XClipboard>(desktop.display());
    auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(clipboard->types().empty());
    EXPECT_FALSE(clipboard->dataForType(Pasteboard::kStringType));
    EXPECT_LT(std::chrono::steady_clock::now() - started, XClipboard::kReadTimeout);

    desktop.xclipOwns("held", "UTF8_STRING");
    ASSERT_TRUE(eventually([&] { return !clipboard->types().empty(); }, 5s));
    desktop.endServer();
    started = std::chrono::steady_clock::now();
    EXPECT_FALSE(clipboard->dataForType(Pasteboard::kStringType));
    clipboard->clearContents();
    clipboard->setString(Pasteboard::kStringType, "kept here");
    EXPECT_EQ(clipboard->stringForType(Pasteboard::kStringType), "kept here");
    clipboard.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, XClipboard::kReadTimeout + 1s);
}
