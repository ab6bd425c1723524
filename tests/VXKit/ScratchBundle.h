#pragma once

#include "tests/platform/ScratchFolder.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/foundation/Value.h"

#include <gtest/gtest.h>

#include <string>

namespace vxkit::test {

// The main bundle pointed at a fresh resources folder for the life of the object.
class ScratchBundle {
public:
    ScratchBundle() { platform::Bundle::setMainBundlePath(folder_.path()); }
    ~ScratchBundle() { platform::Bundle::setMainBundlePath(platform::Bundle::defaultResourcesPath()); }
    ScratchBundle(const ScratchBundle&) = delete;
    ScratchBundle& operator=(const ScratchBundle&) = delete;

    // Writes "<name>.plist"; an Info.plist is read afresh after this.
    void writePlist(const std::string& name, const platform::Value& contents) {
        auto written = platform::PropertyList::writeFile(folder_ / (name + ".plist"), contents,
                                                         platform::PropertyList::Format::XML);
        ASSERT_TRUE(written.ok()) << written.error().message;
        platform::Bundle::setMainBundlePath(folder_.path());
    }
    void writeText(const std::string& fileName, const std::string& text) {
        platform::test::ScratchFolder::writeText(folder_ / fileName, text);
    }
    void remove(const std::string& fileName) { std::filesystem::remove(folder_ / fileName); }

private:
    platform::test::ScratchFolder folder_;
};

}  // namespace vxkit::test
