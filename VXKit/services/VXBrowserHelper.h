#pragma once

#include "platform/foundation/URL.h"
#include "platform/foundation/time/Clock.h"

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

// Working with the user's web browsers: which identifiers are browsers, which one is the
// default, opening addresses and starting web searches in one, and asking one for the address
// and title of its frontmost tab (through scripts sent to it).
class VXBrowserHelper {
public:
    // The user-defaults key naming a browser (by bundle identifier) to use as the default; empty
    // or missing means none.
    static constexpr std::string_view kDefaultBrowserOverrideKey = "VXBrowserHelperDefaultBrowserOverride";
    // How long a browser may take to answer a script: a hung one must not hold the caller (the
    // main thread, for the frontmost tab).
    static constexpr platform::TimeInterval kScriptTimeout = 2;

    static const std::set<std::string, std::less<>>& knownBrowsers();
    static const std::set<std::string, std::less<>>& knownBrowsersChromeGroup();
    static const std::set<std::string, std::less<>>& knownBrowsersFirefoxGroup();

    // The override when it is set, else the application that opens web addresses.
    static std::optional<std::string> defaultBrowser();
    // The application itself when it is a known browser, else the default browser.
    static std::optional<std::string> bestBrowserFromApp(std::string_view bundleIdentifier);

    // Opens the address with that application (null: the user's choice), without waiting for
    // it to start. No address opens nothing.
    static void openUrl(const std::optional<platform::URL>& url, const std::optional<std::string>& bundleIdentifier);
    static void openUrlFromApp(const std::optional<platform::URL>& url, std::string_view bundleIdentifier);

    // Starts a web search for the text in that browser, on the global queue. False when the
    // browser cannot search; true otherwise, also for empty text, where nothing is started.
    static bool searchForText(const std::string& text, std::string_view bundleIdentifier);
    static bool searchForTextFromApp(const std::string& text, std::string_view bundleIdentifier);

    // The frontmost tab's address (only a well-formed http or https address with a host) and title, asked
    // of the browser on the calling thread; null when the browser is not running, cannot be
    // asked, gives none, or does not answer within kScriptTimeout.
    static std::optional<platform::URL> getFrontmostUrlForApp(const std::optional<std::string>& bundleIdentifier);
    static std::optional<std::string> getFrontmostTitleForApp(const std::optional<std::string>& bundleIdentifier);

private:
    enum class TabProperty { Address, Title };
    using SearchBlock = std::function<void(const std::string& text)>;

    static const std::map<std::string, SearchBlock, std::less<>>& searchTable();
    static std::optional<std::string> frontmostTab(const std::optional<std::string>& bundleIdentifier,
                                                   TabProperty property);
    // A script of the given lines sent to the application, with the identifier escaped.
    static std::string scriptTellingApplication(std::string_view bundleIdentifier, std::string_view lines);
    // The text as a string literal of a script, so that it never leaves its quotes.
    static std::string quoted(std::string_view text);
    // The string value of the script's result; null when it fails, gives none or times out.
    static std::optional<std::string> _runAppleScript(const std::string& source);
};
