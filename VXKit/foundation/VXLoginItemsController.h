#pragma once

#include "platform/foundation/LoginItemList.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/URL.h"
#include "platform/foundation/WeakSelf.h"

#include <optional>
#include <string>
#include <vector>

// The start-at-login switch: whether the program's bundle is among the session's login items,
// and adding or removing it there. Observable key "startAtLogin"; it also follows changes made
// elsewhere (the system's own settings), told on the main thread, also while a menu tracks,
// until the application terminates. Main thread only.
class VXLoginItemsController : public platform::Observable {
public:
    static constexpr const char* kStartAtLoginKey = "startAtLogin";

    // Made on first use, on the session's list (none when there is no session); kept until
    // destroySharedInstance() (between sessions).
    static VXLoginItemsController& sharedInstance();
    static void destroySharedInstance();

    // Without a list the controller answers false and changes nothing.
    explicit VXLoginItemsController(platform::LoginItemList* loginItems);
    ~VXLoginItemsController() override;
    VXLoginItemsController(const VXLoginItemsController&) = delete;
    VXLoginItemsController& operator=(const VXLoginItemsController&) = delete;

    // Stops following the list (at the application's termination).
    void cleanup();

    // True when a login item resolves to the file address (any spelling of it, links followed);
    // items whose file cannot be found (gone, or on a volume that is not mounted) do not count
    // and are not looked for further.
    bool startAtLoginWithURL(const platform::URL& url) const;
    // On adds the address at the head of the list unless an item resolves to it already; off
    // removes every item that does. Announced as a change of "startAtLogin" either way.
    void setStartAtLogin(bool on, const platform::URL& url);
    // The same for the program's own bundle.
    bool startAtLogin() const;
    void setStartAtLogin(bool on);

private:
    // The program's bundle, as the workspace knows it.
    static std::optional<platform::URL> mainBundleURL();
    std::vector<std::string> itemsResolvingTo(const platform::URL& url) const;

    platform::LoginItemList* loginItems_;
    platform::Observation listObservation_;
    platform::Observation terminateObservation_;
    // Blocks queued for the main thread hold it weakly, so a destroyed controller is not called.
    platform::WeakSelf<VXLoginItemsController> self_{this};
};
