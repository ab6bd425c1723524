#pragma once

#include "app/engine/SPEngineObserver.h"

#include <functional>
#include <string>

// The engine's side of the run's transcript: installed as the engine's observer for its
// lifetime, it hands what the engine tells to the composition root's transcript.
class SPTranscriptHooks final : public SPEngineObserver {
public:
    // A transcript line of a kind ("refused", "symbol") with its text.
    using LineSink = std::function<void(const std::string& kind, const std::string& text)>;
    // The name of the click whose events come next.
    using ClickNameSink = std::function<void(const std::string& clickName)>;

    SPTranscriptHooks(LineSink lines, ClickNameSink clickNames);
    SPTranscriptHooks(const SPTranscriptHooks&) = delete;
    SPTranscriptHooks& operator=(const SPTranscriptHooks&) = delete;

    void engineWillPostClick(std::string_view clickName) override;
    void engineDidRefuseClick(std::string_view clickName, std::string_view reason) override;
    void engineDidShowSymbol(std::string_view symbolName) override;
    void popupDidAppear(const std::vector<std::string>& clickNames, platform::Point flippedLocation) override;
    void popupDidChoose(std::string_view clickName) override;
    void popupDidGo(std::string_view reason) override;

private:
    LineSink lines_;
    ClickNameSink clickNames_;
    // Last, so that the engine hears of nothing before the sinks are ready.
    platform::ServiceInstallation<SPEngineObserver> installation_{*this};
};
