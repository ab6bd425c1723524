#pragma once

#include "platform/foundation/Mutex.h"
#include "platform/ui/Pasteboard.h"
#include "platform/x11/XConnection.h"
#include "platform/x11/XEventThread.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

union _XEvent;

namespace platform::x11 {

// The general pasteboard on the X server's CLIPBOARD selection, on a connection and thread of its
// own (the selection's requests are answered there, whoever is busy elsewhere). Clearing it takes
// the selection; what is then set is what the program answers other clients for: TARGETS, and
// each type under its X target names (text as UTF8_STRING and "text/plain;charset=utf-8").
// While another client owns the selection, types and data are asked of it (at most kReadTimeout
// each, the large ones incrementally); the change count rises with every change of owner the
// server reports (XFixes) and with every clear of the program's own. Losing the selection drops
// what the program had set.
class XClipboard final : public Pasteboard {
public:
    static constexpr std::chrono::milliseconds kReadTimeout{1000};
    // The largest data read from another client.
    static constexpr size_t kLongestData = 64u << 20;

    // Throws std::runtime_error when the display cannot be reached or has no XFixes.
    explicit XClipboard(const std::string& display);
    ~XClipboard() override;
    XClipboard(const XClipboard&) = delete;
    XClipboard& operator=(const XClipboard&) = delete;

    int64_t changeCount() const override;
    int64_t clearContents() override;
    void setData(std::string_view type, Data data) override;
    std::vector<std::string> types() const override;
    std::optional<Data> dataForType(std::string_view type) const override;

    // The X targets a type is offered under, the preferred first.
    static std::vector<std::string> targetsOf(std::string_view type);
    // The type an X target reads as; nothing for the selection protocol's own targets.
    static std::optional<std::string> typeOf(std::string_view target);

private:
    using Atom = unsigned long;
    struct Read;

    static std::unique_ptr<XConnection> connect(const std::string& display);
    void start();
    void handle(_XEvent& event);
    void answer(const _XEvent& request);
    void received(const _XEvent& notify);
    void readIncrement();
    void finishRead(std::optional<Data> data);
    // The targets another owner offers (its TARGETS); none when it names none.
    std::vector<std::string> offeredTargets() const;
    // Asks the owner for a target and waits for what it sends.
    std::optional<Data> convert(const std::string& target) const;
    // The program's own data of a target while it owns the selection.
    std::optional<Data> ownDataFor(std::string_view target) const;

    std::unique_ptr<XConnection> connection_;
    unsigned long window_ = 0;
    int fixesEventBase_ = -1;
    Atom clipboard_ = 0, targets_ = 0, incremental_ = 0, property_ = 0, atomType_ = 0;

    mutable Mutex mutex_;
    int64_t changeCount_ GUARDED_BY(mutex_) = 0;
    bool owned_ GUARDED_BY(mutex_) = false;
    std::vector<std::pair<std::string, Data>> items_ GUARDED_BY(mutex_);
    // The request that took the selection last: a SelectionClear the server made before it
    // ends an earlier ownership only.
    unsigned long claimSerial_ = 0;  // event thread

    // One read of another client's selection at a time; the event thread fills it in.
    mutable std::mutex readerMutex_;
    mutable std::mutex readMutex_;
    mutable std::condition_variable readDone_;
    mutable std::unique_ptr<Read> read_;

    mutable XEventThread thread_;  // reads ask it from const members
};

}  // namespace platform::x11
