#include "platform/foundation/URL.h"

#include <uriparser/Uri.h>

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform {

namespace {

// One parsed address, freed with the parse.
class ParsedURI {
public:
    explicit ParsedURI(const std::string& text) {
        const char* errorAt = nullptr;
        ok_ = uriParseSingleUriExA(&uri_, text.data(), text.data() + text.size(), &errorAt) == URI_SUCCESS;
    }
    ~ParsedURI() { uriFreeUriMembersA(&uri_); }
    ParsedURI(const ParsedURI&) = delete;
    ParsedURI& operator=(const ParsedURI&) = delete;

    bool ok() const { return ok_; }
    const UriUriA& uri() const { return uri_; }

private:
    UriUriA uri_{};
    bool ok_ = false;
};

std::string text(const UriTextRangeA& range) {
    if (!range.first || !range.afterLast) return {};
    return std::string(range.first, range.afterLast);
}

}  // namespace

std::optional<URL> URL::make(std::string_view candidate) {
    std::string copy(candidate);
    if (copy.find('\0') != std::string::npos) return std::nullopt;
    ParsedURI parsed(copy);
    if (!parsed.ok() || !parsed.uri().scheme.first) return std::nullopt;
    return URL(std::move(copy));
}

URL URL::fileURL(const std::filesystem::path& path) {
    const std::string absolute = std::filesystem::absolute(path).lexically_normal().string();
    std::vector<char> out(3 * absolute.size() + 8);
    uriUnixFilenameToUriStringA(absolute.c_str(), out.data());
    return URL(out.data());
}

std::string URL::scheme() const {
    std::string scheme = text_.substr(0, text_.find(':'));
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

std::optional<std::filesystem::path> URL::filePath() const {
    if (!isFileURL()) return std::nullopt;
    // An escaped NUL would cut the path short.
    if (text_.find("%00") != std::string::npos) return std::nullopt;
    const std::string host = this->host();
    if (!host.empty() && host != "localhost") return std::nullopt;
    std::vector<char> out(text_.size() + 1);
    if (uriUriStringToUnixFilenameA(text_.c_str(), out.data()) != URI_SUCCESS) return std::nullopt;
    std::string path = out.data();
    if (path.empty() || path.front() != '/') return std::nullopt;
    return std::filesystem::path(path);
}

std::string URL::host() const {
    ParsedURI parsed(text_);
    return text(parsed.uri().hostText);
}

std::optional<std::string> URL::query() const {
    ParsedURI parsed(text_);
    if (!parsed.uri().query.first) return std::nullopt;
    return text(parsed.uri().query);
}

}  // namespace platform
