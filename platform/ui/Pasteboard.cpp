#include "platform/ui/Pasteboard.h"

#include <atomic>

namespace platform {

Pasteboard::Pasteboard()
    : identity_([] {
          static std::atomic<uint64_t> made{0};
          return ++made;
      }()) {}

namespace {
ServiceSlot<Pasteboard> installedPasteboard{"the pasteboard"};
}  // namespace

Pasteboard& Pasteboard::general() { return installedPasteboard.require(); }
ServiceSlot<Pasteboard>& Pasteboard::slot() { return installedPasteboard; }

void Pasteboard::setString(std::string_view type, std::string_view text) {
    setData(type, Data(text.begin(), text.end()));
}

std::optional<std::string> Pasteboard::stringForType(std::string_view type) const {
    const std::optional<Data> data = dataForType(type);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

}  // namespace platform
