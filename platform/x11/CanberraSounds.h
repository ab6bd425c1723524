#pragma once

#include "platform/foundation/time/Condition.h"
#include "platform/foundation/time/Thread.h"
#include "platform/ui/SoundOutput.h"

#include <deque>
#include <functional>
#include <mutex>
#include <string>

struct ca_context;

namespace platform::x11 {

// The session's sound output on a Linux desktop: each sound played through the desktop's sound
// server by libcanberra, from the program's own file at its volume. A thread of its own opens
// the connection (on the first sound) and hands each sound over, so that no caller waits for
// the server; canberra then plays on by itself. Without a sound server the sounds are silent:
// one log line says so, and the connection is tried again only by a later session. Each sound
// handed in is told to the listener, heard or not, as the simulated session records it.
class CanberraSounds final : public SoundOutput {
public:
    using Listener = std::function<void(const std::string& name, float volume)>;

    CanberraSounds();
    // Lets what plays play on; what waits is dropped.
    ~CanberraSounds() override;
    CanberraSounds(const CanberraSounds&) = delete;
    CanberraSounds& operator=(const CanberraSounds&) = delete;

    void play(const Sound& sound) override;
    // Told on the caller's thread, before the sound is handed over. Set and cleared on the
    // thread that plays sounds (the main thread).
    void setListener(Listener listener);

    // canberra's volume, in decibels, for a volume of 0…1 (0: nothing is played).
    static std::string decibels(float volume);

private:
    struct Request {
        std::string path;
        float volume = 1;
    };
    void run();
    // Connects once; false (logged once) when there is no sound server.
    bool open();
    void playNow(const Request& request);

    Listener listener_;
    std::mutex mutex_;
    Condition arrived_;
    std::deque<Request> waiting_;
    bool ending_ = false;
    // The thread's own.
    ca_context* context_ = nullptr;
    bool triedToOpen_ = false;
    unsigned nextId_ = 1;
    Thread thread_;
};

}  // namespace platform::x11
