#include "platform/ui/Pasteboard.h"

#include <atomic>
#include <stdexcept>

namespace platform {

namespace {
std::atomic<Pasteboard*> generalPasteboard{nullptr};
}

void Pasteboard::setString(std::string_view type, std::string_view text) {
    setData(type, Data(text.begin(), text.end()));
}

std::optional<std::string> Pasteboard::stringForType(std::string_view type) const {
    const std::optional<Data> data = dataForType(type);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

Pasteboard& Pasteboard::general() {
    Pasteboard* pasteboard = generalPasteboard.load();
    if (!pasteboard) throw std::logic_error("no pasteboard: no session in force");
    return *pasteboard;
}

void Pasteboard::setGeneral(Pasteboard* pasteboard) { generalPasteboard.store(pasteboard); }

}  // namespace platform
