#include "app/run/SPJournalLine.h"

std::string SPJournalLine::kind(const std::string& step) {
    return step.starts_with(kGuidePrefix) ? "guide" : "program";
}

std::string SPJournalLine::text(const std::string& step) {
    return step.starts_with(kGuidePrefix) ? step.substr(kGuidePrefix.size()) : step;
}
