#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An absolute address (a scheme, then the rest) as RFC 3986 writes it: a web page, a "mailto:"
// message, a file. Made only from text that parses whole, so every URL held is well formed.
class URL {
public:
    // nullopt unless the text is one absolute address, with nothing before or after it.
    static std::optional<URL> make(std::string_view text);
    // The file address of a path, made absolute against the working folder ("/a b" gives
    // "file:///a%20b"); characters that mean something in an address are escaped.
    static URL fileURL(const std::filesystem::path& path);

    const std::string& string() const { return text_; }
    // In lower case ("https", "mailto", "file").
    std::string scheme() const;
    bool isFileURL() const { return scheme() == "file"; }
    // The decoded path of a file address; nullopt for other addresses and for file addresses of
    // another host.
    std::optional<std::filesystem::path> filePath() const;
    // The host, still encoded ("example.org", "::1" for "[::1]"); empty when there is none.
    std::string host() const;
    // The text after "?" up to any "#", still encoded; nullopt when there is no "?".
    std::optional<std::string> query() const;

    bool operator==(const URL&) const = default;

private:
    explicit URL(std::string text) : text_(std::move(text)) {}

    std::string text_;
};

}  // namespace platform
