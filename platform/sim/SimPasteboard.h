#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/ui/Pasteboard.h"

#include <utility>

namespace platform::sim {

// The session's general pasteboard: one for the program and every simulated application, so a
// copy in any of them is a change that all of them see.
class SimPasteboard final : public Pasteboard {
public:
    int64_t changeCount() const override;
    int64_t clearContents() override;
    void setData(std::string_view type, Data data) override;
    std::vector<std::string> types() const override;
    std::optional<Data> dataForType(std::string_view type) const override;

    // What an application's Copy of some text does: a new change holding just that text.
    void copyString(std::string_view text);

private:
    mutable Mutex mutex_;
    int64_t changeCount_ GUARDED_BY(mutex_) = 0;
    std::vector<std::pair<std::string, Data>> items_ GUARDED_BY(mutex_);
};

}  // namespace platform::sim
