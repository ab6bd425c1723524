#pragma once

#include "VXKit/services/VXCachedMenuItemFinder.h"
#include "VXKit/services/VXFlagCache.h"

#include "platform/foundation/ProcessTypes.h"
#include "platform/foundation/time/OperationQueue.h"

#include <memory>
#include <vector>

// Keeps a set of cached finders up to date for the processes it is told about, searching each
// process's menu bar in the background, at most eight processes at a time and one update per
// process at once. Finders are added before the first update (the list is not locked).
class VXMenuItemHelper {
public:
    static constexpr int kMaxConcurrentUpdates = 8;
    // A background walk of a whole menu bar holds no one up, so each of its messages may wait
    // longer than a read that holds the main thread; the walk's cap on elements bounds it.
    static constexpr platform::TimeInterval kUpdateMessageTimeout = 1;

    VXMenuItemHelper();

    void addFinder(std::shared_ptr<VXCachedMenuItemFinder> finder);
    // Queues a refresh of every finder for the process; dropped while one for it is queued or
    // running, and for a process without an accessibility element or with a negative identifier.
    void updateInBackgroundForPid(platform::ProcessID pid);
    // Every finder forgets the process; its busy flag goes too unless an update still runs.
    void forgetPid(platform::ProcessID pid);
    // Forgets every process known here: those running and those that quit (whose identifiers a
    // new process may take).
    void forgetAllRunningPids();

    const std::vector<std::shared_ptr<VXCachedMenuItemFinder>>& finders() const { return finders_; }
    platform::OperationQueue& opq() { return opq_; }

private:
    VXFlagCache<platform::ProcessID> flagCache_;
    std::vector<std::shared_ptr<VXCachedMenuItemFinder>> finders_;
    // Last: its destructor waits for the updates, which use the members above.
    platform::OperationQueue opq_;
};
