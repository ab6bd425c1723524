#pragma once

#include <string>
#include <string_view>

// A start-up journal entry as a transcript tells it: the guide's pages are what the user sees
// ("guide"); the rest is the program starting and ending ("program").
class SPJournalLine {
public:
    static std::string kind(const std::string& step);
    static std::string text(const std::string& step);

private:
    static constexpr std::string_view kGuidePrefix = "welcome: ";
};
