#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

typedef struct _GDBusConnection GDBusConnection;
typedef struct _GVariant GVariant;

namespace platform::x11 {

struct AtspiVariantRelease {
    void operator()(GVariant* value) const;
};
// A reply's body or a property's value, owned.
using AtspiVariant = std::unique_ptr<GVariant, AtspiVariantRelease>;

// Why a call gave no answer, as the accessibility interface tells its callers apart.
enum class AtspiFailure {
    None,
    TimedOut,      // no reply within the call's time
    Gone,          // the application left the bus, or the object its tree
    Unsupported,   // the object has no such interface, method or property
    Disconnected,  // the accessibility bus itself is gone
    Other,
};

struct AtspiReply {
    AtspiVariant body;
    AtspiFailure failure = AtspiFailure::None;
    bool ok() const { return body != nullptr; }
};

// One connection to a D-Bus bus of the accessibility interface (the accessibility bus, or the
// session bus for its status). GDBus makes calls from any thread at once, each with its own time
// and without a main loop; this class holds no lock of its own.
class AtspiConnection {
public:
    // Nothing when the bus does not take the connection.
    static std::unique_ptr<AtspiConnection> open(const std::string& address);
    // The session bus of this process's environment, or nothing.
    static std::unique_ptr<AtspiConnection> openSession();
    ~AtspiConnection();
    AtspiConnection(const AtspiConnection&) = delete;
    AtspiConnection& operator=(const AtspiConnection&) = delete;

    // `arguments` (floating, or null) is consumed. At least 1 ms is waited for, however little
    // time is left.
    AtspiReply call(const std::string& destination, const std::string& path, const char* interface, const char* method,
                    GVariant* arguments, const char* replyType, std::chrono::milliseconds timeout) const;
    // A property's value, unwrapped from its variant.
    AtspiReply property(const std::string& destination, const std::string& path, const char* interface,
                        const char* name, std::chrono::milliseconds timeout) const;
    // The process that owns a bus name (asks the bus, not the application).
    std::optional<int> pidOf(const std::string& busName, std::chrono::milliseconds timeout) const;
    bool isClosed() const;

private:
    explicit AtspiConnection(GDBusConnection* connection) : connection_(connection) {}

    GDBusConnection* connection_;
};

}  // namespace platform::x11
