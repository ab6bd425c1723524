#include "VXKit/services/VXBrowserHelper.h"

#include "VXKit/foundation/VXDispatch.h"
#include "VXKit/foundation/VXLog.h"
#include "platform/foundation/ScriptRunner.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/foundation/Workspace.h"

#include <algorithm>
#include <exception>

namespace {

// Only asked which application would open it.
const std::string kTestAddress = "http://www.example.com/";
const std::string kSafari = "com.apple.Safari";

}  // namespace

const std::set<std::string, std::less<>>& VXBrowserHelper::knownBrowsersChromeGroup() {
    static const std::set<std::string, std::less<>> group = {"com.google.Chrome", "com.google.Chrome.canary",
                                                             "com.whitehatsec.aviator"};
    return group;
}

const std::set<std::string, std::less<>>& VXBrowserHelper::knownBrowsersFirefoxGroup() {
    static const std::set<std::string, std::less<>> group = {"org.mozilla.firefox", "org.mozilla.aurora",
                                                             "org.mozilla.nightly"};
    return group;
}

const std::set<std::string, std::less<>>& VXBrowserHelper::knownBrowsers() {
    static const std::set<std::string, std::less<>> browsers = [] {
        std::set<std::string, std::less<>> all = {kSafari, "com.operasoftware.Opera", "com.omnigroup.OmniWeb5",
                                                  "org.mozilla.camino"};
        all.insert(knownBrowsersChromeGroup().begin(), knownBrowsersChromeGroup().end());
        all.insert(knownBrowsersFirefoxGroup().begin(), knownBrowsersFirefoxGroup().end());
        return all;
    }();
    return browsers;
}

const std::map<std::string, VXBrowserHelper::SearchBlock, std::less<>>& VXBrowserHelper::searchTable() {
    static const std::map<std::string, SearchBlock, std::less<>> table = {
        {kSafari,
         [](const std::string& text) {
             _runAppleScript(
                 scriptTellingApplication(kSafari, "  activate\n  search the web for " + quoted(text) + "\n"));
         }},
    };
    return table;
}

std::optional<std::string> VXBrowserHelper::defaultBrowser() {
    const platform::Value override = platform::UserDefaults::standard().objectForKey(kDefaultBrowserOverrideKey);
    if (const std::string* identifier = override.asString(); identifier && !identifier->empty()) return *identifier;
    return platform::Workspace::shared().defaultApplicationForURL(kTestAddress);
}

std::optional<std::string> VXBrowserHelper::bestBrowserFromApp(std::string_view bundleIdentifier) {
    if (knownBrowsers().contains(bundleIdentifier)) return std::string(bundleIdentifier);
    return defaultBrowser();
}

void VXBrowserHelper::openUrl(const std::optional<platform::URL>& url,
                              const std::optional<std::string>& bundleIdentifier) {
    if (!url) return;
    platform::Workspace& workspace = platform::Workspace::shared();
    if (bundleIdentifier) (void)workspace.openURL(url->string(), *bundleIdentifier);
    else (void)workspace.openURL(url->string());
}

void VXBrowserHelper::openUrlFromApp(const std::optional<platform::URL>& url, std::string_view bundleIdentifier) {
    openUrl(url, bestBrowserFromApp(bundleIdentifier));
}

bool VXBrowserHelper::searchForText(const std::string& text, std::string_view bundleIdentifier) {
    const auto entry = searchTable().find(bundleIdentifier);
    if (entry == searchTable().end()) return false;
    if (!text.empty()) VXDispatchAsyncGlobal([search = entry->second, text] { search(text); });
    return true;
}

bool VXBrowserHelper::searchForTextFromApp(const std::string& text, std::string_view bundleIdentifier) {
    const std::optional<std::string> browser = bestBrowserFromApp(bundleIdentifier);
    return browser && searchForText(text, *browser);
}

std::optional<platform::URL> VXBrowserHelper::getFrontmostUrlForApp(
    const std::optional<std::string>& bundleIdentifier) {
    const std::optional<std::string> address = frontmostTab(bundleIdentifier, TabProperty::Address);
    if (!address) return std::nullopt;
    // A web page only: "httpfoo:" or "http-other:" begin with "http" too.
    std::optional<platform::URL> url = platform::URL::make(*address);
    if (!url || (url->scheme() != "http" && url->scheme() != "https") || url->host().empty()) return std::nullopt;
    return url;
}

std::optional<std::string> VXBrowserHelper::getFrontmostTitleForApp(
    const std::optional<std::string>& bundleIdentifier) {
    return frontmostTab(bundleIdentifier, TabProperty::Title);
}

std::optional<std::string> VXBrowserHelper::frontmostTab(const std::optional<std::string>& bundleIdentifier,
                                                         TabProperty property) {
    if (!bundleIdentifier) return std::nullopt;
    const auto running = platform::Workspace::shared().runningApplications();
    if (std::none_of(running.begin(), running.end(),
                     [&](const platform::RunningApplication& app) { return app.bundleIdentifier == bundleIdentifier; }))
        return std::nullopt;
    const bool address = property == TabProperty::Address;
    std::string line;
    if (*bundleIdentifier == kSafari)
        line = address ? "get URL of current tab of window 1" : "get name of current tab of window 1";
    else if (knownBrowsersChromeGroup().contains(*bundleIdentifier))
        line = address ? "get URL of active tab of first window" : "get title of active tab of first window";
    else return std::nullopt;
    return _runAppleScript(scriptTellingApplication(*bundleIdentifier, "  " + line + "\n"));
}

std::string VXBrowserHelper::scriptTellingApplication(std::string_view bundleIdentifier, std::string_view lines) {
    return "tell application id " + quoted(bundleIdentifier) + "\n" + std::string(lines) + "end tell\n";
}

std::string VXBrowserHelper::quoted(std::string_view text) {
    std::string literal = "\"";
    for (char c : text) {
        if (c == '\\' || c == '"') literal += '\\';
        literal += c;
    }
    return literal + "\"";
}

std::optional<std::string> VXBrowserHelper::_runAppleScript(const std::string& source) {
    try {
        platform::Result<std::optional<std::string>> result =
            platform::ScriptRunner::shared().run(source, kScriptTimeout);
        if (!result) return std::nullopt;
        return *result;
    } catch (const std::exception& exception) {
        VXLogError(std::string("Caught exception in _runAppleScript: ") + exception.what());
        return std::nullopt;
    }
}
