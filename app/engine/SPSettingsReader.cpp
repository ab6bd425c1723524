#include "app/engine/SPSettingsReader.h"

#include <atomic>

namespace {

// Until the user defaults are wired in, every key reads as never written.
class SPUserDefaultsReader final : public SPSettingsReader {
public:
    bool boolForKey(std::string_view) const override { return false; }
};

std::atomic<const SPSettingsReader*> installedReader{nullptr};

}  // namespace

const SPSettingsReader& SPSettingsReader::standard() {
    static const SPUserDefaultsReader defaults;
    const SPSettingsReader* reader = installedReader.load();
    return reader ? *reader : defaults;
}

void SPSettingsReader::setStandard(const SPSettingsReader* reader) { installedReader.store(reader); }
