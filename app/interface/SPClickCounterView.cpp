#include "app/interface/SPClickCounterView.h"

#include "VXKit/interface/VXSugarButton.h"
#include "app/engine/SPEngine.h"
#include "platform/foundation/time/MainThread.h"
#include "platform/foundation/time/RunLoop.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Window.h"

#include <cinttypes>
#include <cstdio>

using platform::Color;
using platform::Gradient;
using platform::Point;
using platform::Rect;

namespace {

constexpr double kWheelPitch = 16;
constexpr double kWheelWidth = 14;
constexpr double kWheelHeight = 20;
constexpr double kRollDistance = 20;
constexpr double kMargin = 5;
const char* const kLabel = "Clicks";
const char* const kResetTitle = "Reset";
const char* const kAllNines = "9999999999";

// The text looks shared by every counter.
struct CounterLook {
    platform::Shadow textShadow{{0, 0}, 3, Color::white(0, 0.5)};
    platform::Font digitFont = platform::Font::boldSystem(15);
    platform::Font labelFont = platform::Font::system(12);
    Color labelColor = Color::white(1.0, 0.5);
    platform::Size digitSize = platform::Graphics::sizeOfString("0", digitFont);
    double labelWidth = platform::Graphics::sizeOfString(kLabel, labelFont).width + 4;
    double labelHeight = platform::Graphics::sizeOfString(kLabel, labelFont).height;
    double resetWidth = platform::Graphics::sizeOfString(kResetTitle, labelFont).width + 16;
};

const CounterLook& look() {
    static const CounterLook shared;
    return shared;
}

// The wheels and the colour for a count, by its number of digits; counts of ten digits and more
// get ten wheels, which show the last ten digits.
struct Magnitude {
    int wheels;
    Color color;
};

Magnitude magnitudeOf(uint64_t count) {
    if (count < 1'000'000) return {6, Color::white(1)};
    if (count < 10'000'000) return {7, Color{1, 1, 0, 1}};
    if (count < 100'000'000) return {8, Color{0, 1, 1, 1}};
    if (count < 1'000'000'000) return {9, Color{0, 1, 0, 1}};
    return {10, Color{1, 0, 0, 1}};
}

// Wheel k of n shows the k-th of the last n characters.
char wheelCharacter(const std::string& digits, int wheels, int k) {
    const std::size_t at = digits.size() - static_cast<std::size_t>(wheels) + static_cast<std::size_t>(k);
    return digits.size() >= static_cast<std::size_t>(wheels) ? digits[at] : '0';
}

void fillGradient(platform::Graphics& g, const Rect& r, Color from, Color to) {
    g.drawLinearGradient(Gradient(from, to), r, 90);
}

}  // namespace

SPClickCounterView::SPClickCounterView(Rect frame) : platform::View(frame) {
    addDependentKey("clicksDigits", {"engine.stillpressCount"});
    digitsObservation_ = observe("clicksDigits", [this](const platform::Change&) { clicksDigitsChanged(); });
    resetButton_ = std::make_shared<VXSugarButton>(Rect{});
    resetButton_->setTitle(kResetTitle);
    resetButton_->cell().setFont(look().labelFont);
    resetButton_->setBackgroundColor(Color::black());
    resetButton_->setAction([this](Object*) { resetClickCounts(); });
    setColors();
    currentDigits_ = oldDigits_ = clicksDigits();
    addSubview(resetButton_);
}

SPEngine& SPClickCounterView::engine() const { return SPEngine::sharedInstance(); }

platform::Observable* SPClickCounterView::observableForKey(std::string_view key) {
    return key == "engine" ? &engine() : nullptr;
}

std::string SPClickCounterView::clicksDigits() const {
    platform::assertMainThread();
    char text[24];
    std::snprintf(text, sizeof text, "%010" PRIu64, engine().stillpressCount());
    return text;
}

void SPClickCounterView::setColors() {
    platform::assertMainThread();
    const Magnitude magnitude = magnitudeOf(engine().stillpressCount());
    digitCount_ = magnitude.wheels;
    digitColor_ = magnitude.color;
    const CounterLook& l = look();
    const double wheels = kWheelPitch * digitCount_;
    totalWidth_ = 14 + l.labelWidth + wheels + l.resetWidth + kMargin + kMargin;
    resetButton_->setFrame(Rect(l.labelWidth + 8 + wheels + kMargin + kMargin, kMargin, l.resetWidth, 20));
    setNeedsDisplay();
}

Rect SPClickCounterView::wheelCell(int k) const {
    platform::assertMainThread();
    return Rect(look().labelWidth + 8 + 5 + kWheelPitch * k, 5, kWheelWidth, kWheelHeight);
}

void SPClickCounterView::clicksDigitsChanged() {
    setColors();
    const platform::Window* w = window();
    if (!w || !w->isVisible()) {
        // Nobody sees a roll now, but the window may show again at any time: it must then show
        // the count, not the digits of the last roll.
        currentDigits_ = oldDigits_ = clicksDigits();
        return;
    }
    currentDigits_ = clicksDigits();
    frame_ = 0;
    if (timer_) return;
    timer_ = platform::Timer::make(kRollInterval, true, [this](platform::Timer&) { timerRoutine(); });
    // The common modes: the roll goes on while a menu tracks.
    platform::RunLoop::current().addTimer(timer_.timer(), platform::RunLoopMode::Common);
}

void SPClickCounterView::timerRoutine() {
    platform::assertMainThread();
    if (frame_ == kRollSteps) {
        oldDigits_ = currentDigits_;
        timer_.reset();
        return;
    }
    ++frame_;
    setNeedsDisplay();
}

void SPClickCounterView::resetClickCounts() {
    platform::assertMainThread();
    oldDigits_ = kAllNines;
    engine().resetClickCounts();
}

platform::Object::Action SPClickCounterView::actionNamed(std::string_view selector) {
    platform::assertMainThread();
    if (selector == "resetClickCounts:") return [this](Object*) { resetClickCounts(); };
    return platform::View::actionNamed(selector);
}

void SPClickCounterView::drawRect(platform::Graphics& g, const Rect&) {
    platform::assertMainThread();
    const CounterLook& l = look();
    const double w = totalWidth_;
    const platform::BezierPath outer = platform::BezierPath::roundedRect(Rect(0, 0, w, kHeight), 5, 5);
    g.drawLinearGradient(Gradient(Color::white(0.1), Color::white(0.05)), outer, 90);
    fillGradient(g, Rect(0, kHeight / 2, w, kHeight / 2), Color::white(1.0, 0.06), Color::white(1.0, 0.35));

    g.saveGraphicsState();
    g.setShadow(l.textShadow);
    g.drawString(kLabel, Point{6, (kHeight - l.labelHeight) / 2}, l.labelFont, l.labelColor);
    g.restoreGraphicsState();

    g.saveGraphicsState();
    const platform::BezierPath box =
        platform::BezierPath::roundedRect(Rect(6 + l.labelWidth + 5, 5, kWheelPitch * digitCount_ + 2, 20), 2, 2);
    g.clip(box);
    g.drawLinearGradient(Gradient(Color::white(0.03), Color::white(0.02)), box, 90);
    const double t = static_cast<double>(frame_) / kRollSteps;
    for (int k = 0; k < digitCount_; ++k) {
        const Rect cell = wheelCell(k);
        drawDigit(wheelCharacter(currentDigits_, digitCount_, k), wheelCharacter(oldDigits_, digitCount_, k), cell, t,
                  g);
    }
    g.setStrokeColor(Color::white(0, 0.5));
    g.setLineWidth(1);
    g.stroke(box);
    g.restoreGraphicsState();

    g.saveGraphicsState();
    g.setStrokeColor(Color::white(1, 0.1));
    g.setLineWidth(2);
    g.clip(outer);
    g.stroke(outer);
    g.restoreGraphicsState();
}

void SPClickCounterView::drawDigit(char digit, char old, const Rect& cell, double t, platform::Graphics& g) const {
    platform::assertMainThread();
    const CounterLook& l = look();
    g.saveGraphicsState();
    g.clipToRect(cell);
    fillGradient(g, cell, Color::white(0.03), Color::white(0.02));
    const double x = cell.minX() + (cell.width() - l.digitSize.width) / 2;
    const double y = cell.minY() + (cell.height() - l.digitSize.height) / 2;
    const double d = digit == old ? 0 : kRollDistance * t;
    g.saveGraphicsState();
    g.setShadow(l.textShadow);
    g.drawString(std::string(1, old), Point{x, y + d}, l.digitFont, digitColor_);
    g.drawString(std::string(1, digit), Point{x, y + d - kRollDistance}, l.digitFont, digitColor_);
    g.restoreGraphicsState();
    const Rect upper(cell.minX(), cell.minY() + cell.height() / 2, cell.width(), cell.height() / 2);
    const Rect lower(cell.minX(), cell.minY(), cell.width(), cell.height() / 2);
    fillGradient(g, upper, Color::white(1.0, 0.06), Color::white(1.0, 0.3));
    fillGradient(g, upper, Color::white(0, 0), Color::white(0, 0.3));
    fillGradient(g, lower, Color::white(0, 0.3), Color::white(0, 0));
    g.restoreGraphicsState();
}
