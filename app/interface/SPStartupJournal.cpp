#include "app/interface/SPStartupJournal.h"

#include "platform/foundation/SessionState.h"

namespace {
// The journal of one program's start-up.
const platform::SessionState::Registration endsWithTheSession{platform::SessionStage::application,
                                                              [] { SPStartupJournal::clear(); }};

std::vector<SPStartupJournal::Entry>& journal() {
    static std::vector<SPStartupJournal::Entry> entries;
    return entries;
}

SPStartupJournal::Listener& listener() {
    static SPStartupJournal::Listener current;
    return current;
}

}  // namespace

void SPStartupJournal::record(std::string step) {
    journal().push_back({platform::Clock::current().now(), std::move(step)});
    // A copy, so that a listener may replace itself.
    if (Listener told = listener()) told(journal().back());
}

void SPStartupJournal::setListener(Listener told) { listener() = std::move(told); }

const std::vector<SPStartupJournal::Entry>& SPStartupJournal::entries() { return journal(); }

void SPStartupJournal::clear() {
    journal().clear();
    listener() = nullptr;
}
