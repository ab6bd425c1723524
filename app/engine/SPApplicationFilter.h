#pragma once

#include "app/engine/SPApplicationHelpers.h"
#include "platform/foundation/Observable.h"
#include "platform/foundation/Value.h"

#include <optional>
#include <set>
#include <string>

// The user's application list ("ApplicationList", entries {"bundleId": identifier}) and what it
// does with clicks: with "ApplicationFilterType" 0 the listed applications are blocked, with any
// other value only they are allowed. The list follows every change of the setting. Main thread.
class SPApplicationFilter {
public:
    using Identifiers = std::set<std::string, SPBundleIdentifierLess>;

    // Reads the list and observes it.
    SPApplicationFilter();

    // Reads the list again when the setting has a value. Entries that are not dictionaries with
    // a non-empty string "bundleId" are skipped.
    void updateApps();
    static Identifiers identifiersIn(const platform::Value& list);

    const Identifiers& apps() const { return apps_; }
    // An empty list never blocks anything.
    bool isEmpty() const { return apps_.empty(); }
    // Whether a click in the application with this identifier (none: unknown) may happen.
    bool passes(const std::optional<std::string>& bundleIdentifier) const;
    // "ApplicationFilterBlockAll": the active application must pass as well.
    bool blocksAll() const;

private:
    Identifiers apps_;
    platform::Observation listObservation_;
};
