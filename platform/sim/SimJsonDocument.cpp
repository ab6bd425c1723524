#include "platform/sim/SimJsonDocument.h"

#include "platform/foundation/AtomicFile.h"
#include "platform/sim/SimInputLimits.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform::sim {

namespace {

// The parser's own words, without its label and without the input it quotes ("last read: ...").
std::string parserMessage(const nlohmann::json::exception& e) {
    std::string message = e.what();
    if (size_t label = message.find("] "); message.starts_with("[json.exception.") && label != std::string::npos)
        message.erase(0, label + 2);
    if (size_t quote = message.find("; last read"); quote != std::string::npos) message.erase(quote);
    constexpr size_t kLongest = 200;
    if (message.size() > kLongest) message.resize(kLongest);
    return message;
}

std::string tooLarge() { return "larger than " + std::to_string(SimInputLimits::kMaxFileBytes >> 20) + " MB"; }

std::string reasonOf(const Error& error) {
    switch (error.code) {
        case EINVAL: return "not a regular file";
        case EFBIG: return tooLarge();
        default: return std::strerror(error.code);
    }
}

}  // namespace

nlohmann::json SimJsonDocument::parse(std::string_view text) {
    if (text.size() > SimInputLimits::kMaxFileBytes) throw std::invalid_argument(tooLarge());
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument("not JSON: " + parserMessage(e));
    }
    SimInputLimits::checkDepth(document);
    return document;
}

std::string SimJsonDocument::readText(const std::filesystem::path& path) {
    const auto bytes = AtomicFile::read(path, SimInputLimits::kMaxFileBytes);
    if (!bytes) throw std::invalid_argument("cannot read " + path.filename().string() + ": " + reasonOf(bytes.error()));
    return std::string(bytes->begin(), bytes->end());
}

nlohmann::json SimJsonDocument::readFile(const std::filesystem::path& path) {
    const std::string text = readText(path);
    try {
        return parse(text);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(path.filename().string() + ": " + e.what());
    }
}

}  // namespace platform::sim
