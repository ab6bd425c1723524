#pragma once

#include "platform/foundation/Value.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

// Readers of our files that we did not write: Debian's Python (plistlib), xmllint and the openssl
// command. A file the program writes is judged by what they make of it, not by our own reader.
namespace stillpress::testing {

struct ToolRun {
    int status = -1;     // the exit status, or -1 when the tool could not run or was killed
    std::string output;  // standard output, and error too unless kept apart
    std::string error;   // standard error, when kept apart
};

// Whether a tool's standard error is read with its output or on its own.
enum class ToolError { WithOutput, Apart };

// Runs a program (no shell: the arguments are passed as they are) and waits for it.
inline ToolRun runTool(const std::vector<std::string>& arguments, ToolError error = ToolError::WithOutput) {
    ToolRun run;
    int outputEnds[2], errorEnds[2] = {-1, -1};
    if (::pipe2(outputEnds, O_CLOEXEC) != 0) return run;
    if (error == ToolError::Apart && ::pipe2(errorEnds, O_CLOEXEC) != 0) {
        ::close(outputEnds[0]);
        ::close(outputEnds[1]);
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outputEnds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, error == ToolError::Apart ? errorEnds[1] : outputEnds[1], 2);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = ::posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(outputEnds[1]);
    if (errorEnds[1] >= 0) ::close(errorEnds[1]);
    // Both pipes at once, so that a tool filling one while the other is read never stalls.
    std::vector<pollfd> ends = {{outputEnds[0], POLLIN, 0}};
    std::vector<std::string*> texts = {&run.output};
    if (errorEnds[0] >= 0) {
        ends.push_back({errorEnds[0], POLLIN, 0});
        texts.push_back(&run.error);
    }
    char buffer[4096];
    for (size_t open = ends.size(); open > 0;) {
        if (::poll(ends.data(), ends.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (size_t i = 0; i < ends.size(); ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0) continue;
            const ssize_t n = ::read(ends[i].fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                texts[i]->append(buffer, static_cast<size_t>(n));
                continue;
            }
            ::close(ends[i].fd);
            ends[i].fd = -1;  // poll passes over it
            --open;
        }
    }
    for (const pollfd& end : ends)
        if (end.fd >= 0) ::close(end.fd);
    if (spawned != 0) return run;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

inline const char* kPython = "/usr/bin/python3";

// A property-list value as typed JSON: ["int", "12"], ["real", "<64 bits in hex>"],
// ["string", "…"], ["data", "<hex>"], ["date", "<seconds since 2001 as 64 bits in hex>"],
// ["bool", true], ["array", […]], ["dict", [[key, value], …]] (keys sorted). Both readers below
// write this form, so that two readings compare exactly, to the bit of every real.
inline std::string bitsOf(double value) {
    uint64_t raw;
    std::memcpy(&raw, &value, sizeof raw);
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(raw));
    return text;
}

inline nlohmann::json typedJson(const platform::Value& value) {
    using Type = platform::Value::Type;
    switch (value.type()) {
        case Type::Null: return {"null", nullptr};
        case Type::Boolean: return {"bool", *value.boolValue()};
        case Type::Integer:
            return {"int", value.isUnsigned() ? std::to_string(*value.unsignedValue())
                                              : std::to_string(*value.integerValue())};
        case Type::Real: return {"real", bitsOf(*value.doubleValue())};
        case Type::String: return {"string", *value.asString()};
        case Type::Data: {
            std::string hex;
            char pair[3];
            for (uint8_t byte : *value.asData()) {
                std::snprintf(pair, sizeof pair, "%02x", byte);
                hex += pair;
            }
            return {"data", hex};
        }
        case Type::Date: return {"date", bitsOf(value.asDate()->secondsSinceReferenceDate)};
        case Type::Array: {
            nlohmann::json items = nlohmann::json::array();
            for (const platform::Value& item : *value.asArray()) items.push_back(typedJson(item));
            return {"array", items};
        }
        case Type::Dictionary: {
            nlohmann::json entries = nlohmann::json::array();
            for (const auto& [key, item] : *value.asDictionary()) entries.push_back({key, typedJson(item)});
            return {"dict", entries};
        }
    }
    return nullptr;
}

// What Python's plistlib reads from the file, as typed JSON; nullopt (with the reason in `why`)
// when it refuses the file.
inline std::optional<nlohmann::json> plistlibReading(const std::filesystem::path& file, std::string* why = nullptr) {
    static const char* kScript = R"(
import datetime, json, plistlib, struct, sys
def bits(x): return struct.pack('>d', x).hex()
def typed(v):
    if isinstance(v, bool): return ['bool', v]
    if isinstance(v, int): return ['int', str(v)]
    if isinstance(v, float): return ['real', bits(v)]
    if isinstance(v, str): return ['string', v]
    if isinstance(v, bytes): return ['data', v.hex()]
    if isinstance(v, datetime.datetime):
        return ['date', bits((v - datetime.datetime(2001, 1, 1)).total_seconds())]
    if isinstance(v, list): return ['array', [typed(x) for x in v]]
    if isinstance(v, dict): return ['dict', [[k, typed(v[k])] for k in sorted(v, key=lambda k: k.encode())]]
    raise TypeError(type(v))
with open(sys.argv[1], 'rb') as f: value = plistlib.load(f)
sys.stdout.write(json.dumps(typed(value)))
)";
    const ToolRun run = runTool({kPython, "-c", kScript, file.string()});
    if (run.status != 0) {
        if (why) *why = run.output;
        return std::nullopt;
    }
    return nlohmann::json::parse(run.output, nullptr, false);
}

// Whether xmllint finds the file well-formed XML; its complaint in `why` otherwise.
inline bool xmllintWellFormed(const std::filesystem::path& file, std::string* why = nullptr) {
    const ToolRun run = runTool({"/usr/bin/xmllint", "--noout", file.string()});
    if (why) *why = run.output;
    return run.status == 0;
}

// Whether the openssl command verifies an RSA PKCS #1 v1.5 signature over the SHA-1 of the data
// with the public key (a PEM file). The signature and data are written into `folder`.
inline bool opensslVerifies(const std::filesystem::path& publicKeyPEM, const platform::Data& signature,
                            const platform::Data& data, const std::filesystem::path& folder) {
    const auto write = [](const std::filesystem::path& file, const platform::Data& bytes) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0) return;
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0) break;
            done += static_cast<size_t>(n);
        }
        ::close(fd);
    };
    write(folder / "signature.bin", signature);
    write(folder / "signed.bin", data);
    const ToolRun run = runTool({"/usr/bin/openssl", "dgst", "-sha1", "-verify", publicKeyPEM.string(), "-signature",
                                 (folder / "signature.bin").string(), (folder / "signed.bin").string()});
    return run.status == 0 && run.output.find("Verified OK") != std::string::npos;
}

}  // namespace stillpress::testing
