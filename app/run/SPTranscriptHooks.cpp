#include "app/run/SPTranscriptHooks.h"

#include "platform/events/Input.h"

#include <cmath>
#include <cstdio>

SPTranscriptHooks::SPTranscriptHooks(LineSink lines, ClickNameSink clickNames)
    : lines_(std::move(lines)), clickNames_(std::move(clickNames)) {}

void SPTranscriptHooks::engineWillPostClick(std::string_view clickName) { clickNames_(std::string(clickName)); }

namespace {

// "at (x, y)" of a flipped point, rounded as the transcript writes places.
std::string atPlace(platform::Point at) {
    char where[64];
    std::snprintf(where, sizeof where, "at (%.0f, %.0f)", std::round(at.x), std::round(at.y));
    return where;
}

// The kit's reasons for taking a pop-up away, as the user saw it happen.
std::string whyGone(std::string_view reason) {
    if (reason == "mouseAway") return "the pointer left it";
    if (reason == "mouseClick") return "a click elsewhere";
    if (reason == "scrollWheel") return "scrolling";
    if (reason == "keyPress") return "a key";
    if (reason.empty()) return "";
    return "other input";
}

}  // namespace

void SPTranscriptHooks::engineDidRefuseClick(std::string_view clickName, std::string_view reason) {
    lines_("refused", (clickName.empty() ? std::string() : std::string(clickName) + " ") +
                          atPlace(platform::pointerLocation()) + ": " + std::string(reason));
}

void SPTranscriptHooks::engineDidShowSymbol(std::string_view symbolName) { lines_("symbol", std::string(symbolName)); }

void SPTranscriptHooks::popupDidAppear(const std::vector<std::string>& clickNames, platform::Point flippedLocation) {
    std::string row;
    for (const std::string& name : clickNames) row += (row.empty() ? "" : ", ") + name;
    lines_("popup", row + " " + atPlace(flippedLocation));
}

void SPTranscriptHooks::popupDidChoose(std::string_view clickName) {
    lines_("popup", std::string(clickName) + " chosen");
}

void SPTranscriptHooks::popupDidGo(std::string_view reason) {
    const std::string why = whyGone(reason);
    lines_("popup", why.empty() ? "gone" : "gone: " + why);
}
