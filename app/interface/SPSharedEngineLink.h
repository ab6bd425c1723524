#pragma once

#include "app/interface/SPEngineLink.h"

// The program's link: drives the engine's shared instance, with the application delegate as the
// engine's delegate.
class SPSharedEngineLink final : public SPEngineLink {
public:
    void makeEngine(SPAppDelegate& delegate) override;
    bool hasEngine() const override;
    void start() override;
    bool stillpressOn() const override;
    void setStillpressOn(bool on) override;
    bool override() const override;
    void setOverride(bool held) override;
    [[nodiscard]] platform::Observation observeOverride(std::function<void()> changed) override;
    bool mouseInActivationArea() const override;
    void setMouseInActivationArea(bool in) override;
    void saveClickCounts() override;
    void endDragInProgress() override;
};
