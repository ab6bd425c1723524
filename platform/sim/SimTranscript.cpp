#include "platform/sim/SimTranscript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace platform::sim {

namespace {

// One line per thing: a text's own line breaks (an alert's, a label's) become " / ".
std::string oneLine(std::string text) {
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 3)) text.replace(at, 1, " / ");
    return text;
}

}  // namespace

void SimTranscript::add(TimePoint time, std::string kind, std::string text) {
    text = oneLine(std::move(text));
    MutexLock lock(mutex_);
    lines_.push_back({time, std::move(kind), std::move(text)});
}

std::vector<SimTranscriptLine> SimTranscript::lines() const {
    std::vector<SimTranscriptLine> sorted;
    {
        MutexLock lock(mutex_);
        sorted = lines_;
    }
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const SimTranscriptLine& a, const SimTranscriptLine& b) { return a.time < b.time; });
    return sorted;
}

std::string SimTranscript::format(const SimTranscriptLine& line) const {
    char time[32];
    std::snprintf(time, sizeof time, "%7.3f", line.time - origin_);
    // Lines written straight to a stream (the desktop's) never pass through add().
    return std::string(time) + "  " + line.kind + ": " + oneLine(line.text);
}

std::string SimTranscript::place(Point p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)", std::round(p.x), std::round(p.y));
    return text;
}

std::string SimTranscript::sound(const std::string& name, float volume) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", volume);
    return name + " at volume " + text;
}

std::string SimTranscript::text() const {
    std::string all;
    for (const SimTranscriptLine& line : lines()) all += format(line) + "\n";
    return all;
}

}  // namespace platform::sim
