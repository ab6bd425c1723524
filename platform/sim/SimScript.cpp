#include "platform/sim/SimScript.h"

#include <cctype>
#include <optional>

namespace platform::sim {

namespace {

constexpr int kSyntaxError = -2741;

Error syntaxError(std::string what) { return Error{"syntax error: " + std::move(what), kSyntaxError}; }

bool isWordCharacter(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

// Reads the literal that starts at source[at] (the opening quote); leaves `at` after its
// closing quote.
Result<std::string> readLiteral(std::string_view source, size_t& at) {
    std::string text;
    for (++at; at < source.size(); ++at) {
        const char c = source[at];
        if (c == '"') {
            ++at;
            return text;
        }
        if (c != '\\') {
            text += c;
            continue;
        }
        if (++at == source.size()) break;
        switch (source[at]) {
            case '"': text += '"'; break;
            case '\\': text += '\\'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            default: return syntaxError(std::string("unknown escape \\") + source[at]);
        }
    }
    return syntaxError("a string literal is not closed");
}

// The commands of the source, one per non-empty line.
Result<std::vector<SimScript::Command>> readCommands(std::string_view source) {
    std::vector<SimScript::Command> commands;
    SimScript::Command current;
    auto endLine = [&] {
        if (!current.phrase.empty()) commands.push_back(std::move(current));
        current = {};
    };
    auto addWord = [&](std::string word) {
        if (!current.phrase.empty()) current.phrase += ' ';
        current.phrase += word;
    };
    size_t at = 0;
    while (at < source.size()) {
        const char c = source[at];
        if (c == '\n' || c == '\r') {
            endLine();
            ++at;
        } else if (c == ' ' || c == '\t') {
            ++at;
        } else if (c == '"') {
            Result<std::string> literal = readLiteral(source, at);
            if (!literal) return literal.error();
            addWord("%s");
            current.arguments.push_back(std::move(*literal));
        } else if (isWordCharacter(c)) {
            std::string word;
            for (; at < source.size() && isWordCharacter(source[at]); ++at)
                word += static_cast<char>(std::tolower(static_cast<unsigned char>(source[at])));
            addWord(std::move(word));
        } else {
            return syntaxError(std::string("unexpected character ") + c);
        }
    }
    endLine();
    return commands;
}

}  // namespace

Result<SimScript> SimScript::parse(std::string_view source) {
    Result<std::vector<Command>> commands = readCommands(source);
    if (!commands) return commands.error();
    SimScript script;
    std::optional<Tell> open;
    for (Command& command : *commands) {
        if (command.phrase == "tell application id %s") {
            if (open) return syntaxError("a tell block inside another");
            open = Tell{command.arguments.front(), {}};
        } else if (command.phrase == "end tell") {
            if (!open) return syntaxError("end tell without tell");
            script.tells_.push_back(std::move(*open));
            open.reset();
        } else if (open) {
            open->commands.push_back(std::move(command));
        } else {
            return syntaxError("a command outside a tell block: " + command.phrase);
        }
    }
    if (open) return syntaxError("a tell block is not ended");
    return script;
}

}  // namespace platform::sim
