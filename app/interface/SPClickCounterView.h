#pragma once

#include "platform/foundation/Observable.h"
#include "platform/foundation/time/TimerHandle.h"
#include "platform/ui/Color.h"
#include "platform/ui/View.h"

#include <cstdint>
#include <memory>
#include <string>

class SPEngine;
class VXSugarButton;
namespace platform {
class Timer;
}

// An odometer of the clicks the engine made by dwelling: a dark strip 30 points high with the
// label "Clicks", a row of digit wheels coloured by the count's size, and a "Reset" button. When
// the count changes while the window shows, the wheels roll from the digits last shown to the
// new ones in five steps 0.02 s apart (a roll timer in the common modes); a reset rolls every
// wheel down from nine. While the window is hidden the digits follow the count without a roll.
// The view draws from its left edge and never sets its own size.
//
// Observable: "clicksDigits" (follows "engine.stillpressCount"). Main thread only.
class SPClickCounterView : public platform::View {
public:
    static constexpr double kHeight = 30;
    static constexpr double kRollInterval = 0.02;
    static constexpr uint64_t kRollSteps = 5;

    explicit SPClickCounterView(platform::Rect frame = {});

    // The engine's count as ten decimal digits with leading zeros (longer counts keep every digit).
    std::string clicksDigits() const;
    SPEngine& engine() const;

    // The number of wheels, the digits' colour, the strip's width and the Reset button's place,
    // for the engine's count.
    void setColors();
    void drawRect(platform::Graphics& g, const platform::Rect& dirtyRect) override;
    // Where wheel k (0 the leftmost) lies, in the view's coordinates.
    platform::Rect wheelCell(int k) const;
    // One wheel at a roll step t (0 to 1): the old digit rises out of the cell as the new rises in.
    void drawDigit(char digit, char old, const platform::Rect& cell, double t, platform::Graphics& g) const;
    void timerRoutine();
    // The Reset button's action.
    void resetClickCounts();

    VXSugarButton& resetButton() const { return *resetButton_; }
    uint64_t rollFrame() const { return frame_; }
    bool isRolling() const { return static_cast<bool>(timer_); }
    int digitCount() const { return digitCount_; }
    double totalWidth() const { return totalWidth_; }
    platform::Color digitColor() const { return digitColor_; }
    const std::string& currentDigits() const { return currentDigits_; }
    const std::string& oldDigits() const { return oldDigits_; }

    Action actionNamed(std::string_view selector) override;

protected:
    platform::Observable* observableForKey(std::string_view key) override;

private:
    void clicksDigitsChanged();

    std::shared_ptr<VXSugarButton> resetButton_;
    platform::TimerHandle timer_;
    uint64_t frame_ = 0;
    int digitCount_ = 6;
    double totalWidth_ = 0;
    platform::Color digitColor_ = platform::Color::white(1);
    std::string currentDigits_;
    std::string oldDigits_;
    platform::Observation digitsObservation_;
};
