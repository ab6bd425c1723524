#pragma once

// The X11 backend's input road inside the test process, on an X server of the test's own: the
// event thread and its decoder, the XTest poster and the hot keys, with the user's hands on the
// same server (XTestUser, a connection of the test's). What the decoder reports is kept.
#include "platform/x11/XConnection.h"
#include "platform/x11/XEventThread.h"
#include "platform/x11/XHotKeys.h"
#include "platform/x11/XInputDecoder.h"
#include "platform/x11/XKeyboardMap.h"
#include "platform/x11/XPostedEvents.h"
#include "platform/x11/XTestPoster.h"
#include "tests/desktop/support/Eventually.h"
#include "tests/desktop/support/XTestUser.h"
#include "tests/desktop/support/XvfbDisplay.h"

#include <X11/Xlib.h>
#include <stdlib.h>

#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace desktop {

struct Decoded {
    platform::EventRef event;
    platform::x11::XInputDecoder::Entry entry;
};

class XServerRig {
public:
    static constexpr platform::ProcessID kOwnPid = 4242;

    XServerRig() {
        thread_.performAndWait([this] {
            decoder_ = std::make_unique<platform::x11::XInputDecoder>(
                *input_, posted, kOwnPid,
                [this](platform::EventRef event, const platform::x11::XInputDecoder::Entry& e) {
                    std::lock_guard lock(mutex_);
                    decoded_.push_back({std::move(event), e});
                });
            map = platform::x11::XKeyboardMap::read(*input_);
            decoder_->setKeyboardMap(map);
        });
        if (!map) throw std::runtime_error("the test's X server has no XKB");
        poster.setKeyboardMap(map);
        thread_.performAndWait([this] {
            hotKeys = std::make_unique<platform::x11::XHotKeys>(*input_, thread_);
            hotKeys->setKeyboardMap(map);
        });
    }
    ~XServerRig() {
        hotKeys.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    std::vector<Decoded> decoded() {
        std::lock_guard lock(mutex_);
        return decoded_;
    }
    void forget() {
        std::lock_guard lock(mutex_);
        decoded_.clear();
    }
    // Waits until the decoder has reported `count` events that `matches` holds for.
    template <class Matches>
    std::vector<Decoded> waitFor(size_t count, Matches matches) {
        std::vector<Decoded> found;
        eventually(
            [&] {
                found.clear();
                for (const Decoded& d : decoded())
                    if (matches(d)) found.push_back(d);
                return found.size() >= count;
            },
            std::chrono::seconds(5));
        return found;
    }

    // An X key code of the test's server, by keysym name.
    unsigned keyCodeOf(const char* keysym) { return XKeysymToKeycode(client_->display(), XStringToKeysym(keysym)); }
    // Another client of the same server (a connection of the test's whose events nobody reads).
    platform::x11::XConnection& otherClient() { return *client_; }
    const std::string& display() const { return xvfb_.name(); }

private:
    static std::filesystem::path makeFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "stillpress-xserver-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make the test's folder");
        return pattern;
    }
    static std::unique_ptr<platform::x11::XConnection> open(const std::string& display) {
        std::string error;
        auto connection = platform::x11::XConnection::open(display, error);
        if (!connection) throw std::runtime_error(error);
        return connection;
    }

    std::filesystem::path folder_ = makeFolder();
    XvfbDisplay xvfb_{folder_, 1280, 800};
    std::unique_ptr<platform::x11::XConnection> input_ = open(xvfb_.name());
    std::unique_ptr<platform::x11::XConnection> requests_ = open(xvfb_.name());
    std::unique_ptr<platform::x11::XConnection> client_ = open(xvfb_.name());
    std::mutex mutex_;
    std::vector<Decoded> decoded_;
    std::unique_ptr<platform::x11::XInputDecoder> decoder_;

public:
    XTestUser user{xvfb_.name()};
    platform::x11::XPostedEvents posted;
    platform::x11::XTestPoster poster{*requests_, posted, [] { return platform::EventFlags{0}; }};
    std::shared_ptr<const platform::x11::XKeyboardMap> map;

private:
    platform::x11::XEventThread thread_{*input_, [this](XEvent& event) {
                                            if (decoder_ && decoder_->handle(event)) return;
                                            if (hotKeys) hotKeys->handle(event);
                                        }};

public:
    std::unique_ptr<platform::x11::XHotKeys> hotKeys;
};

}  // namespace desktop
