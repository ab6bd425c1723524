#include "tests/desktop/support/StillpressRun.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "tests/desktop/support/Eventually.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace desktop {

namespace {

platform::Value bundleVersion() {
    const platform::Result<platform::Value> info =
        platform::PropertyList::readFile(platform::Bundle::defaultResourcesPath() / "Info.plist");
    if (!info) throw std::runtime_error("cannot read the program's Info.plist");
    const platform::Value* version = info->find("CFBundleVersion");
    if (!version) throw std::runtime_error("Info.plist names no CFBundleVersion");
    return *version;
}

}  // namespace

std::filesystem::path StillpressRun::settingsFile(const std::filesystem::path& home) {
    return home / "Library" / "Preferences" / "com.quillfern.Stillpress.plist";
}

StillpressRun::StillpressRun(const std::filesystem::path& home, const Environment& environment,
                             const platform::Dictionary& settings, const std::vector<std::string>& extraArguments,
                             Start start)
    : home_(home) {
    platform::Dictionary written;
    if (start == Start::later)
        written = {
            {"QFUsageHasRunBefore", true},           {"SP2HasRunTutorial", true},
            {"AppVersion", bundleVersion()},         {"AutoClickOn", true},
            {"DwellTimeSeconds", kDwellTimeSeconds},
        };
    for (const auto& [key, value] : settings) written[key] = value;
    std::filesystem::create_directories(home);
    if (!written.empty()) {
        std::filesystem::create_directories(settingsFile(home).parent_path());
        if (!platform::PropertyList::writeFile(settingsFile(home), platform::Value(written),
                                               platform::PropertyList::Format::XML))
            throw std::runtime_error("cannot write the settings of the run");
    }
    std::vector<std::string> argv = {STILLPRESS_PROGRAM, "--desktop", "--home", home.string()};
    argv.insert(argv.end(), extraArguments.begin(), extraArguments.end());
    process_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
        .argv = argv,
        .environment = environment,
        .log = home.parent_path() / "stillpress.log",
    });
}

std::string StillpressRun::transcript() const {
    std::ifstream in(process_->log(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool StillpressRun::waitForLine(const std::string& text, std::chrono::milliseconds timeout) const {
    return eventually([&] { return transcript().find(text) != std::string::npos; }, timeout);
}

}  // namespace desktop
