#include "platform/ui/Pasteboard.h"

#include "platform/foundation/InstalledService.h"

#include <atomic>

namespace platform {

namespace {
std::atomic<Pasteboard*> installedPasteboard{nullptr};
}  // namespace

Pasteboard& Pasteboard::general() {
    return requireInstalled(installedPasteboard, "the pasteboard");
}
void Pasteboard::setGeneral(Pasteboard* pasteboard) {
    installedPasteboard.store(pasteboard);
}

void Pasteboard::setString(std::string_view type, std::string_view text) {
    setData(type, Data(text.begin(), text.end()));
}

std::optional<std::string> Pasteboard::stringForType(std::string_view type) const {
    const std::optional<Data> data = dataForType(type);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

}  // namespace platform
