#pragma once

// The floating clicks panel, made once when the interface starts. For now it only makes itself
// known in the start-up journal; the panel comes with its own controller.
class SPClicksPanelController {
public:
    SPClicksPanelController();
};
