// make_sounds: synthesises the program's short feedback sounds as 16-bit mono WAV files.
//   build/debug/tools/make_sounds resources/Sounds
// Every sound is made from a few parts (clicks, pops, sweeps, tones) laid on a silent buffer;
// the noise is seeded, so the files come out the same on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;

struct Part {
    enum Kind { click, pop, sweep, tone } kind;
    double at;        // seconds from the start
    double duration;  // seconds
    double from;      // Hz (start of a sweep)
    double to;        // Hz (end of a sweep; unused otherwise)
    double gain;      // 0…1
};

struct SoundSpec {
    std::string name;
    std::vector<Part> parts;
};

// Repeats a part at a spacing: the double and triple clicks of a scheme.
std::vector<Part> repeated(Part part, int times, double spacing) {
    std::vector<Part> parts;
    for (int i = 0; i < times; ++i, part.at += spacing) parts.push_back(part);
    return parts;
}

std::vector<SoundSpec> sounds() {
    const Part crisp{Part::click, 0, 0.035, 2400, 0, 0.8};
    const Part wooden{Part::pop, 0, 0.06, 900, 0, 0.8};
    const Part tick{Part::click, 0, 0.02, 4200, 0, 0.6};
    std::vector<SoundSpec> specs;
    const std::pair<const char*, Part> schemes[] = {{"Click1", crisp}, {"Click2", wooden}, {"Tick", tick}};
    for (const auto& [prefix, part] : schemes) {
        const char* suffixes[] = {"-Single", "-Double", "-Triple"};
        for (int n = 1; n <= 3; ++n) specs.push_back({std::string(prefix) + suffixes[n - 1], repeated(part, n, 0.09)});
    }
    specs.push_back({"DragBegin", {{Part::sweep, 0, 0.12, 420, 840, 0.6}, {Part::click, 0, 0.02, 2400, 0, 0.4}}});
    specs.push_back({"DragEnd", {{Part::sweep, 0, 0.12, 840, 420, 0.6}, {Part::click, 0.1, 0.02, 2400, 0, 0.4}}});
    specs.push_back({"SoftDragBegin", {{Part::sweep, 0, 0.16, 300, 520, 0.35}}});
    specs.push_back({"SoftDragEnd", {{Part::sweep, 0, 0.16, 520, 300, 0.35}}});
    specs.push_back({"HoverOn", {{Part::tone, 0, 0.12, 660, 0, 0.5}, {Part::tone, 0.1, 0.18, 990, 0, 0.5}}});
    specs.push_back({"LockDrag", {{Part::pop, 0, 0.09, 220, 0, 0.9}, {Part::click, 0.05, 0.03, 1800, 0, 0.5}}});
    return specs;
}

void render(std::vector<double>& buffer, const Part& part, uint32_t& seed) {
    const int start = int(part.at * kRate), length = int(part.duration * kRate);
    if (buffer.size() < size_t(start + length)) buffer.resize(start + length, 0);
    double phase = 0;
    for (int i = 0; i < length; ++i) {
        const double t = double(i) / kRate, progress = double(i) / length;
        // A short fade-in keeps every part free of a hard edge.
        const double attack = std::min(1.0, i / (0.002 * kRate));
        double sample = 0;
        switch (part.kind) {
            case Part::click: {
                seed = seed * 1664525u + 1013904223u;
                const double noise = (seed >> 8) / double(1 << 24) * 2 - 1;
                sample = (0.5 * noise + 0.5 * std::sin(2 * std::numbers::pi * part.from * t)) * std::exp(-t * 160);
                break;
            }
            case Part::pop: sample = std::sin(2 * std::numbers::pi * part.from * t) * std::exp(-t * 60); break;
            case Part::sweep:
                phase += 2 * std::numbers::pi * (part.from + (part.to - part.from) * progress) / kRate;
                sample = std::sin(phase) * std::sin(std::numbers::pi * progress);
                break;
            case Part::tone: sample = std::sin(2 * std::numbers::pi * part.from * t) * (1 - progress); break;
        }
        buffer[start + i] += part.gain * attack * sample;
    }
}

void put16(std::ofstream& out, uint16_t v) { out.put(char(v & 0xff)), out.put(char(v >> 8)); }
void put32(std::ofstream& out, uint32_t v) { put16(out, uint16_t(v & 0xffff)), put16(out, uint16_t(v >> 16)); }

bool writeWav(const std::filesystem::path& path, const std::vector<double>& buffer) {
    std::ofstream out(path, std::ios::binary);
    const uint32_t dataBytes = uint32_t(buffer.size() * 2);
    out.write("RIFF", 4), put32(out, 36 + dataBytes), out.write("WAVE", 4);
    out.write("fmt ", 4), put32(out, 16), put16(out, 1), put16(out, 1);
    put32(out, kRate), put32(out, kRate * 2), put16(out, 2), put16(out, 16);
    out.write("data", 4), put32(out, dataBytes);
    for (double s : buffer) put16(out, uint16_t(int16_t(std::lround(std::clamp(s, -1.0, 1.0) * 32000))));
    return bool(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sounds FOLDER\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    for (const SoundSpec& spec : sounds()) {
        std::vector<double> buffer;
        uint32_t seed = 12345;
        for (const Part& part : spec.parts) render(buffer, part, seed);
        if (!writeWav(std::filesystem::path(argv[1]) / (spec.name + ".wav"), buffer)) {
            std::fprintf(stderr, "cannot write %s\n", spec.name.c_str());
            return 1;
        }
    }
    return 0;
}
