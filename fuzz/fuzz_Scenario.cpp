// Reads arbitrary bytes as a scenario, and as a desktop fixture on its own: each is checked whole
// or refused with an error that says what is wrong in a few words. Any other exception, a crash,
// a hang or an error message that carries the input is a fault. Run it with -max_len=2000000:
// the seed that reaches the world's element limit is larger than libFuzzer's default 1 MB.
#include "platform/sim/SimDesktopFixture.h"
#include "platform/sim/SimJsonDocument.h"
#include "platform/sim/SimScenario.h"

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

namespace {

constexpr size_t kLongestMessage = 1000;

void checkMessage(const std::exception& e) {
    if (std::string_view(e.what()).size() > kLongestMessage) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace platform::sim;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        // A scenario's "fixture" is looked for beside it: in a folder that does not exist.
        SimScenario::parseText(text, "/nonexistent/fuzz.json");
    } catch (const SimScenarioError& e) {
        checkMessage(e);
    }
    try {
        SimDesktopFixture::validate(SimJsonDocument::parse(text));
    } catch (const std::invalid_argument& e) {
        checkMessage(e);
    }
    return 0;
}
