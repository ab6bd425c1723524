#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

namespace desktop {

struct VariantRelease {
    void operator()(GVariant* value) const;
};
using Variant = std::unique_ptr<GVariant, VariantRelease>;

// A connection of the test's own to one D-Bus bus (GDBus: callable from any thread, no main
// loop needed for calls). A call answers the reply's body, or nothing with the error kept.
class BusConnection {
public:
    // Throws std::runtime_error when the bus does not take the connection.
    explicit BusConnection(const std::string& address);
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;
    ~BusConnection();

    // `arguments` is floating or null and is consumed; `replyType` a GVariant type string.
    std::optional<Variant> call(const std::string& destination, const std::string& path, const char* interface,
                                const char* method, GVariant* arguments, const char* replyType,
                                std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // A property's value (the variant inside the reply), or nothing.
    std::optional<Variant> property(const std::string& destination, const std::string& path, const char* interface,
                                    const char* name) const;
    // The pid of the process that owns a bus name.
    std::optional<int> pidOf(const std::string& busName) const;
    const std::string& lastError() const { return lastError_; }

private:
    GDBusConnection* connection_ = nullptr;
    mutable std::string lastError_;
};

}  // namespace desktop
