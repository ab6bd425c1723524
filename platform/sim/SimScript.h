#pragma once

#include "platform/foundation/Result.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform::sim {

// A parsed script of the desktop's scripting language, in the part of it that the session's
// applications understand: blocks of commands sent to one application each,
//
//   tell application id "<bundle identifier>"
//     <command>          one per line: words and string literals
//   end tell
//
// String literals are in double quotes; inside them a backslash escapes a double quote, a
// backslash, or stands for a line feed (\n), return (\r) or tab (\t). Anything else is a syntax
// error, so text pasted into a script without escaping cannot pass for part of the script.
class SimScript {
public:
    // One command: its words, lower-cased, with "%s" where a string literal stood, and the texts
    // of those literals in order ("search the web for %s", {"cats"}).
    struct Command {
        std::string phrase;
        std::vector<std::string> arguments;
    };
    struct Tell {
        std::string bundleIdentifier;
        std::vector<Command> commands;
    };

    // The syntax error's code is -2741.
    static Result<SimScript> parse(std::string_view source);

    const std::vector<Tell>& tells() const { return tells_; }

private:
    std::vector<Tell> tells_;
};

}  // namespace platform::sim
