#pragma once

#include "platform/foundation/WeakSelf.h"
#include "platform/foundation/time/Clock.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class Window;

// The panel in which the user chooses files to open. The person at the session
// (UserResponder) chooses paths or cancels; a choice keeps only the paths the panel lets the
// user pick (of an allowed type, one unless several may be chosen). runModal() runs the main
// loop nested in the modal mode until the answer comes; a sheet answers its handler from the
// main queue, leaving the program running meanwhile (not when the panel is gone by then).
// Main thread only.
class OpenPanel {
public:
    OpenPanel() = default;
    OpenPanel(const OpenPanel&) = delete;
    OpenPanel& operator=(const OpenPanel&) = delete;

    static constexpr int kOKButton = 1;
    static constexpr int kCancelButton = 0;

    const std::string& prompt() const { return prompt_; }
    void setPrompt(std::string prompt) { prompt_ = std::move(prompt); }
    bool allowsMultipleSelection() const { return multiple_; }
    void setAllowsMultipleSelection(bool allows) { multiple_ = allows; }
    // File name extensions ("app"); empty allows every file.
    const std::vector<std::string>& allowedFileTypes() const { return types_; }
    void setAllowedFileTypes(std::vector<std::string> types) { types_ = std::move(types); }
    const std::string& directory() const { return directory_; }
    void setDirectory(std::string directory) { directory_ = std::move(directory); }

    // The paths chosen by the last run (empty after a cancel).
    const std::vector<std::string>& paths() const { return paths_; }
    bool isShowing() const { return showing_; }

    int runModal();
    // The panel as a sheet on the window: the handler gets kOKButton or kCancelButton.
    void beginSheetModalForWindow(Window* window, std::function<void(int)> handler);

private:
    // Asks the person; answers the result and when it comes.
    std::pair<int, TimeInterval> ask();
    bool isAllowed(const std::string& path) const;

    std::string prompt_ = "Open";
    bool multiple_ = false;
    std::vector<std::string> types_;
    std::string directory_;
    std::vector<std::string> paths_;
    bool showing_ = false;
    // Lets a sheet's answer find out that the panel is gone.
    WeakSelf<OpenPanel> self_{this};
};

}  // namespace platform
