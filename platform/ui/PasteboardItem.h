#pragma once

#include "platform/foundation/Value.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// One entry of a pasteboard with all its representations: data under type identifiers, the
// types in the order in which they were first set. A value; not thread-safe.
class PasteboardItem {
public:
    // Adds or replaces the data of a type; false (and nothing changed) for an empty type.
    bool setData(std::string_view type, Data data);
    bool setString(std::string_view type, std::string_view text);

    std::vector<std::string> types() const;
    std::optional<Data> dataForType(std::string_view type) const;
    std::optional<std::string> stringForType(std::string_view type) const;

    bool operator==(const PasteboardItem&) const = default;

private:
    std::vector<std::pair<std::string, Data>> representations_;
};

}  // namespace platform
