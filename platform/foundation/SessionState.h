#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// The stages in which the state a session leaves in the process ends, in this order: what ends
// in a later stage is what the earlier ones may still reach while they end.
enum class SessionStage {
    // The application's own records and links: its start-up journal, its link to the engine.
    application,
    // The shared controllers the interface drives, which hold the application's delegates: the
    // status item, the login items, the running applications.
    interface,
    // The click engine and what it made: the engine, its sound controller.
    engine,
    // What the kit learnt during the session: the cursor hash sets.
    kit,
    // Threads that wait on the session's clock: the hit-test worker.
    workers,
    // The platform's process-wide records: status items, hot keys, the updater, the crash
    // reporter, the registered classes.
    platform,
};

// Process-wide state that belongs to one session: shared instances of the platform, the kit,
// the engine and the interface that hold the session's services or what was learnt from them.
// A lower layer cannot name the state of the layers above it, so each registers how its state
// ends, beside its own class; the session ends it all, stage by stage, when it ends, while its
// services and its clock are still in force. Within a stage the last registered ends first.
class SessionState {
public:
    using End = std::function<void()>;

    // Registered while it lives; the process-wide ones are constants beside their classes.
    class Registration {
    public:
        Registration(SessionStage stage, End end);
        ~Registration();
        Registration(const Registration&) = delete;
        Registration& operator=(const Registration&) = delete;

    private:
        uint64_t id_;
    };

    // Ends every registered state now. The session does it when it ends; the composition root
    // does it sooner, so that the program's shut-down is part of its run.
    static void end();
};

}  // namespace platform
