#include "platform/ui/PasteboardItem.h"

#include <algorithm>

namespace platform {

bool PasteboardItem::setData(std::string_view type, Data data) {
    if (type.empty()) return false;
    const auto found = std::find_if(representations_.begin(), representations_.end(),
                                    [&](const auto& entry) { return entry.first == type; });
    if (found != representations_.end()) found->second = std::move(data);
    else representations_.emplace_back(std::string(type), std::move(data));
    return true;
}

bool PasteboardItem::setString(std::string_view type, std::string_view text) {
    return setData(type, Data(text.begin(), text.end()));
}

std::vector<std::string> PasteboardItem::types() const {
    std::vector<std::string> types;
    for (const auto& entry : representations_) types.push_back(entry.first);
    return types;
}

std::optional<Data> PasteboardItem::dataForType(std::string_view type) const {
    for (const auto& entry : representations_)
        if (entry.first == type) return entry.second;
    return std::nullopt;
}

std::optional<std::string> PasteboardItem::stringForType(std::string_view type) const {
    const std::optional<Data> data = dataForType(type);
    if (!data) return std::nullopt;
    return std::string(data->begin(), data->end());
}

}  // namespace platform
