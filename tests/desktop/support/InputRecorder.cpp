#include "tests/desktop/support/InputRecorder.h"

#include "tests/desktop/support/Eventually.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace desktop {

InputRecorder::InputRecorder(const std::filesystem::path& folder, const std::string& displayName,
                             const std::function<void()>& nudge) {
    process_ = std::make_unique<ChildProcess>(ChildProcess::Launch{
        .argv = {"xinput", "test-xi2", "--root"},
        .environment = {{"DISPLAY", displayName}},
        .log = folder / "xinput-test-xi2.log",
    });
    const bool ready = eventually(
        [&] {
            if (!process_->running()) throw std::runtime_error("xinput test-xi2 ended at its start");
            nudge();
            for (const RecordedEvent& event : events())
                if (event.type == "RawMotion") return true;
            return false;
        },
        std::chrono::seconds(20), std::chrono::milliseconds(50));
    if (!ready) throw std::runtime_error("xinput test-xi2 saw no motion");
}

std::vector<RecordedEvent> InputRecorder::events() const {
    // Blocks of "EVENT type 15 (RawButtonPress)", "    device: 2 (4)", "    detail: 1", ….
    std::vector<RecordedEvent> events;
    std::ifstream log(process_->log());
    for (std::string line; std::getline(log, line);) {
        std::istringstream words(line);
        std::string first, second;
        words >> first >> second;
        if (first == "EVENT" && second == "type") {
            std::string number, type;
            words >> number >> type;
            if (type.size() > 2) events.push_back({type.substr(1, type.size() - 2)});
        } else if (!events.empty() && first == "device:") {
            std::string source;
            words >> source;
            events.back().device = std::atoi(second.c_str());
            events.back().source = source.size() > 2 ? std::atoi(source.c_str() + 1) : 0;
        } else if (!events.empty() && first == "detail:") {
            events.back().detail = std::atoi(second.c_str());
        }
    }
    return events;
}

std::vector<RecordedEvent> InputRecorder::eventsSince(size_t mark) const {
    std::vector<RecordedEvent> all = events();
    return std::vector<RecordedEvent>(all.begin() + static_cast<std::ptrdiff_t>(std::min(mark, all.size())), all.end());
}

std::vector<RecordedEvent> InputRecorder::buttonEventsSince(size_t mark) const {
    std::vector<RecordedEvent> buttons;
    for (const RecordedEvent& event : eventsSince(mark))
        if (event.isButton()) buttons.push_back(event);
    return buttons;
}

bool InputRecorder::waitFor(size_t mark, const std::function<bool(const RecordedEvent&)>& matches,
                            std::chrono::milliseconds timeout) const {
    return eventually(
        [&] {
            for (const RecordedEvent& event : eventsSince(mark))
                if (matches(event)) return true;
            return false;
        },
        timeout);
}

}  // namespace desktop
