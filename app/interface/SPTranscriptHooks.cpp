#include "app/interface/SPTranscriptHooks.h"

SPTranscriptHooks::SPTranscriptHooks(LineSink lines, ClickNameSink clickNames)
    : lines_(std::move(lines)), clickNames_(std::move(clickNames)) {
    SPEngineObserver::setShared(this);
}

SPTranscriptHooks::~SPTranscriptHooks() {
    if (SPEngineObserver::shared() == this) SPEngineObserver::setShared(nullptr);
}

void SPTranscriptHooks::engineWillPostClick(std::string_view clickName) { clickNames_(std::string(clickName)); }

void SPTranscriptHooks::engineDidRefuseClick(std::string_view clickName, std::string_view reason) {
    lines_("refused", std::string(clickName) + ": " + std::string(reason));
}

void SPTranscriptHooks::engineDidShowSymbol(std::string_view symbolName) { lines_("symbol", std::string(symbolName)); }
