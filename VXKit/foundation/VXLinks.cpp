#include "VXKit/foundation/VXLinks.h"

#include "VXKit/foundation/VXKitBuildSettings.h"
#include "VXKit/foundation/VXPercentEncoding.h"
#include "VXKit/foundation/VXPlaceholderText.h"
#include "VXKit/foundation/VXSystemInfo.h"

#include "platform/foundation/Workspace.h"

using platform::URL;
using platform::Value;

namespace {

bool open(const std::optional<URL>& url) { return url && platform::Workspace::shared().openURL(url->string()); }

// Each piece between slashes encoded on its own; the slashes stay path separators.
std::string encodedPath(std::string_view path) {
    std::string out;
    for (size_t start = 0;;) {
        const size_t slash = path.find('/', start);
        out += VXPercentEncode(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
        if (slash == std::string_view::npos) return out;
        out += '/';
        start = slash + 1;
    }
}

}  // namespace

std::string VXLinks::cleanString(const Value& object) {
    const std::string* text = object.asString();
    return text ? *text : std::string("unk");
}

std::string VXLinks::appToken() const {
    const std::optional<int64_t> build = VXBundleBuildNumber();
    return cleanString(binaryIdentifier()) + "-" + cleanString(build ? Value(std::to_string(*build)) : Value());
}

std::optional<URL> VXLinks::makeLink(std::string_view linkName) const {
    return URL::make(std::string("https://") + VXKitBuildSettings::kMakerWebHost + "/link/" +
                     VXPercentEncode(identifier()) + "/" + encodedPath(linkName));
}

bool VXLinks::openLink(std::string_view linkName) const { return open(makeLink(linkName)); }

std::optional<URL> VXLinks::feedbackEmailURL() const {
    const std::string name = displayName();
    const std::string subject = VXFillPlaceholders("%@ Feedback", {name});
    const std::string body = VXFillPlaceholders(
        "Here's how I feel about %@:\n\n--\n(I'm using %@ %@ (%@) with Mac OS X %@ on %@)\n",
        {name, name, VXBundleVersionString(), appToken(), VXSystemVersionString(), VXMachineModel()});
    return URL::make("mailto:" + VXPercentEncode(VXKitBuildSettings::kFeedbackAddress, "@") +
                     "?subject=" + VXPercentEncode(subject) + "&body=" + VXPercentEncodeLines(body));
}

bool VXLinks::composeFeedbackEmail() const { return open(feedbackEmailURL()); }

std::optional<URL> VXLinks::appStoreURL() const {
    return URL::make(std::string("macappstore://") + VXKitBuildSettings::kAppStoreHost + "/app/id" +
                     VXPercentEncode(appStoreIdentifier()) + "?mt=12");
}

bool VXLinks::openAppStore() const { return open(appStoreURL()); }
