#pragma once

#include "platform/ui/WindowController.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {
class View;
}

// The about box: the contents of the interface file "About" (its outlet "contents": a white
// rounded panel with the program's icon, version, notice and site link, and a Close button) in
// a borderless, shadowed, floating window that can be dragged by its background. The user
// closes it with the Close button (action "closeAboutWindow:"), Escape or Command-W; opening the
// preferences closes it too. The file binds to "owner.versionStatement",
// "owner.copyrightStatement" and "owner.webLink"; "owner.engine.<key>" reaches the engine's
// observable keys. Made by the application delegate on first use; main thread.
class QJAboutController : public platform::WindowController {
public:
    static constexpr const char* kInterfaceName = "About";

    // Null when the interface file cannot be loaded or gives no contents: the caller may ask
    // again later.
    static std::unique_ptr<QJAboutController> make();

    // The information property list's notice; empty without one.
    static std::string copyrightStatement();
    // The short version; empty without one (never "(null)").
    static std::string versionStatement();
    // The maker's web address, as the box shows it.
    static std::string webLink();

    // Centres the box, brings the program forward and makes the box key and front.
    void showWindow() override;
    void closeAboutWindow();

    platform::View* contents() const { return contents_.get(); }

    // "engine": the engine's shared instance, for key paths through it ("engine.stillpressCount").
    platform::Value property(std::string_view key) const override;
    platform::Observable* observableForKey(std::string_view key) override;
    bool setOutlet(std::string_view name, std::shared_ptr<platform::Object> object) override;
    Action actionNamed(std::string_view selector) override;

private:
    QJAboutController() = default;
    bool load();

    std::shared_ptr<platform::View> contents_;
    std::vector<std::shared_ptr<platform::Object>> topLevelObjects_;
};
