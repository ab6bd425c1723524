#pragma once

#include "platform/foundation/ServiceSlot.h"
#include "platform/foundation/Value.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The general pasteboard (the clipboard) that every application of the session shares: data
// under type names, put there as one change at a time. Clearing it starts a new change and
// raises the change count, so a reader can tell that someone wrote. The session behind the
// platform implements it. Thread-safe.
class Pasteboard {
public:
    // Text, as UTF-8.
    static constexpr std::string_view kStringType = "public.utf8-plain-text";

    virtual ~Pasteboard() = default;

    // Tells pasteboards apart over the run, also one made where another was before; every
    // pasteboard counts its changes from its own start.
    uint64_t identity() const { return identity_; }
    virtual int64_t changeCount() const = 0;
    // Empties the pasteboard and returns the new change count.
    virtual int64_t clearContents() = 0;
    // Adds or replaces the data of a type in the current change.
    virtual void setData(std::string_view type, Data data) = 0;
    // The types on the pasteboard, in the order they were first set since the last clear.
    virtual std::vector<std::string> types() const = 0;
    virtual std::optional<Data> dataForType(std::string_view type) const = 0;

    void setString(std::string_view type, std::string_view text);
    std::optional<std::string> stringForType(std::string_view type) const;

    // The general pasteboard of the session in force; throws std::logic_error when there is none.
    static Pasteboard& general();
    // Where the session installs its own, through a ServiceInstallation.
    static ServiceSlot<Pasteboard>& slot();

protected:
    Pasteboard();

private:
    const uint64_t identity_;
};

}  // namespace platform
