#pragma once

#include "platform/access/AccessibilityBackend.h"
#include "platform/foundation/BoundedHistory.h"
#include "platform/foundation/Mutex.h"
#include "platform/sim/SimAccessibleApplication.h"
#include "platform/sim/SimElement.h"
#include "platform/ui/WindowList.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace platform::sim {

class SimWorkspace;

// The session's accessibility interface: the simulated applications' interface trees, the
// windows of all of them in front-to-back order (which it also lists as the window server does),
// and the record of the messages the program sent. Messages sleep on the clock for the
// answering application's answer time, without any lock held, on the thread that sent them.
class SimAccessibility final : public AccessibilityBackend, public WindowList {
public:
    // `isTrusted` tells whether the program may use the interface; messages answer
    // AXError::APIDisabled while it may not.
    SimAccessibility(SimWorkspace& workspace, std::function<bool()> isTrusted);
    ~SimAccessibility() override;
    SimAccessibility(const SimAccessibility&) = delete;
    SimAccessibility& operator=(const SimAccessibility&) = delete;

    // The interface of an application of the workspace, made on first use.
    SimAccessibleApplication& application(ProcessID pid);
    // Launches an application in the workspace and gives it an interface.
    SimAccessibleApplication& launch(std::optional<std::string> bundleIdentifier, std::string name, ProcessID pid = 0);
    SimWorkspace& workspace() const { return workspace_; }
    // Puts a window (or any element with a frame, such as an open menu) in front of all others.
    void orderFront(SimElement& window);

    // The element under a point as the hit test finds it, asking no application (for what the
    // session shows and tells); nullptr over the desktop.
    const SimElement* elementAt(Point point) const;
    // The windows and open menus, front first.
    std::vector<const SimElement*> windowElements() const;

    // How often the program asked for the trust prompt while it was not trusted.
    size_t trustPromptCount() const;

    // Every message is logged: the counts below are exact, and the newest kCallsKept messages
    // (and as many unlisted reads) are kept in full, so that a long run holds no more than a
    // short one.
    static constexpr size_t kCallsKept = 1024;
    struct Call {
        ProcessID pid = 0;
        uint64_t element = 0;
        AXMessage message;
    };
    // The newest messages the applications received, in order (a hit test counts as a message
    // to the application element of the application that answered it).
    std::vector<Call> calls() const;
    // Forgets the messages and sets every count back to 0.
    void clearCalls();
    // Reads of one attribute (value, count or range) of an element.
    size_t callCount(const SimElement& element, std::string_view attribute) const;
    size_t callCount(const SimElement& element, AXMessage::Kind kind) const;
    // Every message to an application.
    size_t callCount(ProcessID pid) const;
    // "<role> <attribute>" for each of the newest reads of an attribute its element does not
    // list.
    std::vector<std::string> unlistedReads() const;

    bool isProcessTrusted(bool prompt) override;
    AXElement applicationElement(ProcessID pid) override;
    AXResult<ProcessID> pid(const AXElement& element) override;
    AXResult<AXAttributeValue> send(const AXElement& element, const AXMessage& message, TimeInterval timeout) override;

    // The running applications' windows (and open menus) with a frame, front first.
    std::vector<OnScreenWindow> onScreenWindows() const override;

private:
    friend class SimElement;
    friend class SimAccessibleApplication;

    uint64_t token() const { return token_; }
    Mutex& mutex() const RETURN_CAPABILITY(mutex_) { return mutex_; }

    AXResult<SimElement*> resolveLocked(const AXElement& element) const REQUIRES(mutex_);
    AXResult<SimElement*> receiverLocked(const AXElement& target, const AXMessage& message) const REQUIRES(mutex_);
    AXResult<AXAttributeValue> systemWideAnswerLocked(const AXMessage& message) const REQUIRES(mutex_);
    AXResult<AXAttributeValue> answerLocked(SimElement& receiver, const AXElement& target, const AXMessage& message)
        REQUIRES(mutex_);
    static const SimElement* deepestAtLocked(const SimElement& element, Point point);
    const SimElement* surfaceAtLocked(Point point, std::optional<ProcessID> onlyPid) const REQUIRES(mutex_);
    bool isRunningLocked(ProcessID pid) const REQUIRES(mutex_);
    void recordLocked(const SimElement& receiver, const AXMessage& message) REQUIRES(mutex_);
    void orderFrontLocked(const SimElement& window) REQUIRES(mutex_);
    void forgetWindowLocked(const SimElement& window) REQUIRES(mutex_);

    SimWorkspace& workspace_;
    std::function<bool()> isTrusted_;
    const uint64_t token_;
    mutable Mutex mutex_;
    std::map<ProcessID, std::unique_ptr<SimAccessibleApplication>> applications_ GUARDED_BY(mutex_);
    std::vector<const SimElement*> windows_ GUARDED_BY(mutex_);  // front first
    BoundedHistory<Call> calls_ GUARDED_BY(mutex_){kCallsKept};
    BoundedHistory<std::string> unlistedReads_ GUARDED_BY(mutex_){kCallsKept};
    std::map<ProcessID, size_t> callsTo_ GUARDED_BY(mutex_);
    std::map<std::tuple<ProcessID, uint64_t, AXMessage::Kind>, size_t> callsOfKind_ GUARDED_BY(mutex_);
    std::map<std::tuple<ProcessID, uint64_t, std::string>, size_t> readsOf_ GUARDED_BY(mutex_);
    std::atomic<size_t> trustPrompts_{0};
};

}  // namespace platform::sim
