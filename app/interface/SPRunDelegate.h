#pragma once

#include "app/engine/SPEngineDelegate.h"

#include <functional>
#include <string>

// The engine's delegate while the application's own interface is not there: it tells the run's
// transcript which guide the application would open.
class SPRunDelegate final : public SPEngineDelegate {
public:
    using LineSink = std::function<void(const std::string& kind, const std::string& text)>;
    explicit SPRunDelegate(LineSink lines) : lines_(std::move(lines)) {}

    void needsAX() override { lines_("guide", "asks for the accessibility permission"); }
    void needsTutorial() override { lines_("guide", "offers the tutorial"); }
    void warnAX() override { lines_("warning", "the accessibility permission is gone: clicking is off"); }

private:
    LineSink lines_;
};
