// Parses arbitrary text as a script: a script that parses has one argument per "%s" of each
// command, and a refused one carries the syntax error's code.
#include "platform/sim/SimScript.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

size_t placeholdersIn(std::string_view phrase) {
    size_t count = 0;
    for (size_t at = phrase.find("%s"); at != std::string_view::npos; at = phrase.find("%s", at + 2)) ++count;
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto script = platform::sim::SimScript::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!script) {
        if (script.error().code != -2741) std::abort();
        return 0;
    }
    for (const auto& tell : script->tells())
        for (const auto& command : tell.commands)
            if (placeholdersIn(command.phrase) != command.arguments.size()) std::abort();
    return 0;
}
