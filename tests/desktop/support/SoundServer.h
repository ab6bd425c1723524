#pragma once

#include "tests/desktop/support/ChildProcess.h"

#include <filesystem>
#include <memory>
#include <string>

namespace desktop {

// A sound server of the test's own (PulseAudio with one silent sink, no sound card, on a socket
// in the test's folder) and an independent listener of it (`pactl subscribe`), which tells each
// stream a client plays on the server.
class SoundServer {
public:
    explicit SoundServer(const std::filesystem::path& folder);

    // Where clients find it: the value of PULSE_SERVER.
    const std::string& address() const { return address_; }
    // How many streams clients have played on it so far.
    size_t streamsPlayed() const;

private:
    std::filesystem::path folder_;
    std::string address_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> listener_;
};

}  // namespace desktop
