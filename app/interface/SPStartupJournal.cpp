#include "app/interface/SPStartupJournal.h"

namespace {

std::vector<SPStartupJournal::Entry>& journal() {
    static std::vector<SPStartupJournal::Entry> entries;
    return entries;
}

}  // namespace

void SPStartupJournal::record(std::string step) {
    journal().push_back({platform::Clock::current().now(), std::move(step)});
}

const std::vector<SPStartupJournal::Entry>& SPStartupJournal::entries() { return journal(); }

void SPStartupJournal::clear() { journal().clear(); }
