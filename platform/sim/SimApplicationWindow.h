#pragma once

#include "platform/ui/Window.h"

#include <string>
#include <vector>

namespace platform {
class Graphics;
}

namespace platform::sim {

class SimElement;

// One element of a simulated application's window as a snapshot shows it: a labelled box.
// The frame is in the window's own flipped space: origin at the window's top left, y down, so
// the title strip covers y 0…kTitleStripHeight.
struct LabelledBox {
    std::string label;
    Rect frame;
    bool operator==(const LabelledBox&) const = default;
};

// A window of a simulated application, drawn plainly so that a snapshot shows what the pointer
// is over: a title strip with the title, and the window's elements as labelled boxes. The boxes
// are given, or come from the window's element in the accessibility interface, so that the
// picture shows what the application tells the program.
class SimApplicationWindow final : public Window {
public:
    static constexpr double kTitleStripHeight = 22;

    SimApplicationWindow(ProcessID ownerPid, std::string title, Rect frame, std::vector<LabelledBox> boxes = {});
    // Drawn from a window element (which outlives it); `screenHeight` is the first screen's,
    // which turns the element's top-left coordinates into the window server's.
    SimApplicationWindow(const SimElement& window, double screenHeight);

    void setBoxes(std::vector<LabelledBox> boxes);
    // Takes the element's frame and title again and redraws.
    void followElement();
    const SimElement* element() const { return element_; }
    // What the window draws inside its frame; the one place that says where the elements
    // come from: every element below the window element with a frame and something to show.
    std::vector<LabelledBox> labelledBoxes() const;

private:
    void draw(Graphics& g) const;
    void addBoxesBelow(const SimElement& element, Point origin, std::vector<LabelledBox>& boxes) const;

    std::vector<LabelledBox> boxes_;
    const SimElement* element_ = nullptr;
    double screenHeight_ = 0;
};

}  // namespace platform::sim
