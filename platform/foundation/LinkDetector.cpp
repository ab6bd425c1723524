#include "platform/foundation/LinkDetector.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform {

namespace {

bool isAsciiSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isAlpha(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool isAlnum(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; }

// Drops what a sentence puts after a link: a full stop, a comma, quotes, and closing brackets
// that close nothing inside the link.
std::string_view withoutTrailingPunctuation(std::string_view token) {
    constexpr std::string_view kTrailing = ".,;:!?'\"";
    constexpr std::string_view kClosing = ")]}>";
    constexpr std::string_view kOpening = "([{<";
    while (!token.empty()) {
        const char last = token.back();
        if (kTrailing.find(last) != std::string_view::npos) {
            token.remove_suffix(1);
            continue;
        }
        const size_t bracket = kClosing.find(last);
        if (bracket == std::string_view::npos) break;
        const auto opened = std::count(token.begin(), token.end(), kOpening[bracket]);
        const auto closed = std::count(token.begin(), token.end(), last);
        if (closed <= opened) break;
        token.remove_suffix(1);
    }
    return token;
}

// A host name of at least two labels whose last one (the top-level domain) is letters only.
bool isHostName(std::string_view host) {
    if (host.empty() || host.front() == '.' || host.back() == '.') return false;
    size_t labels = 0;
    std::string_view last;
    for (size_t start = 0; start <= host.size();) {
        const size_t dot = std::min(host.find('.', start), host.size());
        const std::string_view label = host.substr(start, dot - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        if (!std::all_of(label.begin(), label.end(), [](char c) { return isAlnum(c) || c == '-'; })) return false;
        ++labels;
        last = label;
        start = dot + 1;
    }
    return labels >= 2 && last.size() >= 2 && std::all_of(last.begin(), last.end(), isAlpha);
}

bool isMailAddress(std::string_view text) {
    const size_t at = text.find('@');
    if (at == 0 || at == std::string_view::npos || text.find('@', at + 1) != std::string_view::npos) return false;
    const std::string_view local = text.substr(0, at);
    const bool localOk = std::all_of(local.begin(), local.end(), [](char c) {
        return isAlnum(c) || std::string_view("!#$%&'*+-/=?^_`{|}~.").find(c) != std::string_view::npos;
    });
    return localOk && isHostName(text.substr(at + 1));
}

// The length of "scheme:" at the start, or 0 when the text does not begin with one.
size_t schemeLength(std::string_view text) {
    if (text.empty() || !isAlpha(text.front())) return 0;
    size_t end = 1;
    while (end < text.size() && (isAlnum(text[end]) || text[end] == '+' || text[end] == '-' || text[end] == '.')) ++end;
    return end < text.size() && text[end] == ':' ? end + 1 : 0;
}

std::optional<std::string> addressOf(std::string_view token) {
    if (const size_t scheme = schemeLength(token)) {
        const std::string_view rest = token.substr(scheme);
        std::string lowered(token.substr(0, scheme));
        std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lowered == "mailto:") return isMailAddress(rest) ? std::optional<std::string>(token) : std::nullopt;
        // Any other scheme needs an authority: "//" and a host.
        if (rest.size() > 2 && rest.substr(0, 2) == "//" && rest[2] != '/') return std::string(token);
        return std::nullopt;
    }
    if (isMailAddress(token)) return "mailto:" + std::string(token);
    const size_t hostEnd = std::min(token.find_first_of(":/?#"), token.size());
    if (isHostName(token.substr(0, hostEnd))) return "http://" + std::string(token);
    return std::nullopt;
}

}  // namespace

std::optional<LinkMatch> LinkDetector::linkAtStart(std::string_view text) {
    const auto spaceAt = std::find_if(text.begin(), text.end(), isAsciiSpace);
    const std::string_view token =
        withoutTrailingPunctuation(text.substr(0, static_cast<size_t>(spaceAt - text.begin())));
    if (token.empty()) return std::nullopt;
    const std::optional<std::string> address = addressOf(token);
    if (!address) return std::nullopt;
    std::optional<URL> url = URL::make(*address);
    if (!url) return std::nullopt;
    return LinkMatch{0, token.size(), std::move(*url)};
}

}  // namespace platform
