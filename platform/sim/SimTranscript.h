#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Mutex.h"
#include "platform/foundation/time/Clock.h"

#include <string>
#include <vector>

namespace platform::sim {

// One thing the user would notice, at a moment of the session's clock.
struct SimTranscriptLine {
    TimePoint time = 0;
    std::string kind;  // click, press, drop, key, refused, sound, symbol, setting, clicking, ...
    std::string text;
    bool operator==(const SimTranscriptLine&) const = default;
};

// The run's transcript. Lines may come from any thread and out of order; they are read in the
// order of their times (lines of the same moment in the order they came).
class SimTranscript {
public:
    // Times are printed as seconds after `origin`.
    explicit SimTranscript(TimePoint origin = 0) : origin_(origin) {}

    void add(TimePoint time, std::string kind, std::string text);
    std::vector<SimTranscriptLine> lines() const;
    // "  1.234  click: ..." per line.
    std::string text() const;
    std::string format(const SimTranscriptLine& line) const;
    TimePoint origin() const { return origin_; }
    // A global point (top-left origin) as lines write it: "(185, 161)", rounded.
    static std::string place(Point p);
    // A sound played, as lines write it: "Tick at volume 0.50".
    static std::string sound(const std::string& name, float volume);

private:
    const TimePoint origin_;
    mutable Mutex mutex_;
    std::vector<SimTranscriptLine> lines_ GUARDED_BY(mutex_);
};

}  // namespace platform::sim
