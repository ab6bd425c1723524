#include "app/interface/SPTranscriptHooks.h"

#include "platform/events/Input.h"

#include <cmath>
#include <cstdio>

SPTranscriptHooks::SPTranscriptHooks(LineSink lines, ClickNameSink clickNames)
    : lines_(std::move(lines)), clickNames_(std::move(clickNames)) {
    SPEngineObserver::setShared(this);
}

SPTranscriptHooks::~SPTranscriptHooks() {
    if (SPEngineObserver::shared() == this) SPEngineObserver::setShared(nullptr);
}

void SPTranscriptHooks::engineWillPostClick(std::string_view clickName) { clickNames_(std::string(clickName)); }

void SPTranscriptHooks::engineDidRefuseClick(std::string_view clickName, std::string_view reason) {
    const platform::Point at = platform::pointerLocation();
    char where[64];
    std::snprintf(where, sizeof where, "at (%.0f, %.0f)", std::round(at.x), std::round(at.y));
    lines_("refused", (clickName.empty() ? std::string() : std::string(clickName) + " ") + where + ": " +
                          std::string(reason));
}

void SPTranscriptHooks::engineDidShowSymbol(std::string_view symbolName) { lines_("symbol", std::string(symbolName)); }
