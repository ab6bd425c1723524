#pragma once

#include "platform/ui/Window.h"

#include <string>
#include <vector>

namespace platform {
class Graphics;
}

namespace platform::sim {

// One element of a simulated application's window as a snapshot shows it: a labelled box.
// The frame is in the window's own flipped space: origin at the window's top left, y down, so
// the title strip covers y 0…kTitleStripHeight.
struct LabelledBox {
    std::string label;
    Rect frame;
    bool operator==(const LabelledBox&) const = default;
};

// A window of a simulated application, drawn plainly so that a snapshot shows what the pointer
// is over: a title strip with the title, and the window's elements as labelled boxes.
class SimApplicationWindow final : public Window {
public:
    static constexpr double kTitleStripHeight = 22;

    SimApplicationWindow(ProcessID ownerPid, std::string title, Rect frame,
                         std::vector<LabelledBox> boxes = {});

    void setBoxes(std::vector<LabelledBox> boxes);
    // What the window draws inside its title strip; the one place that says where the
    // elements come from.
    std::vector<LabelledBox> labelledBoxes() const { return boxes_; }

private:
    void draw(Graphics& g) const;

    std::vector<LabelledBox> boxes_;
};

}  // namespace platform::sim
