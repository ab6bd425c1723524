#pragma once

#include "platform/foundation/Observable.h"

#include <functional>
#include <string>
#include <vector>

// Runs a block once at once and again after every change of any of the settings keys, through
// the shared user-defaults controller ("values.<key>"), on the thread that made the change. The
// observation ends when this object is destroyed.
class SPDefaultsObservation {
public:
    SPDefaultsObservation(const std::vector<std::string>& keys, std::function<void()> block);
    SPDefaultsObservation(const SPDefaultsObservation&) = delete;
    SPDefaultsObservation& operator=(const SPDefaultsObservation&) = delete;

private:
    std::vector<platform::Observation> observations_;
};
