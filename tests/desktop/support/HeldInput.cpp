#include "tests/desktop/support/HeldInput.h"

#include "tests/desktop/support/ChildProcess.h"

#include <algorithm>
#include <regex>
#include <sstream>

namespace desktop {

namespace {

std::string xinput(const std::string& displayName, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "xinput");
    return ChildProcess::output({.argv = std::move(arguments), .environment = {{"DISPLAY", displayName}}});
}

void addDown(const std::string& state, const std::regex& pattern, std::vector<int>& into) {
    for (std::sregex_iterator match(state.begin(), state.end(), pattern), end; match != end; ++match) {
        const int number = std::stoi((*match)[1]);
        if (std::find(into.begin(), into.end(), number) == into.end()) into.push_back(number);
    }
}

}  // namespace

std::string HeldInput::describe() const {
    std::ostringstream text;
    text << "buttons";
    for (int b : buttons) text << ' ' << b;
    text << "; keys";
    for (int k : keys) text << ' ' << k;
    return text.str();
}

HeldInput HeldInput::query(const std::string& displayName) {
    static const std::regex slave(R"(id=(\d+)\s+\[slave\s+(pointer|keyboard))");
    static const std::regex button(R"(button\[(\d+)\]=down)");
    static const std::regex key(R"(key\[(\d+)\]=down)");
    const std::string list = xinput(displayName, {"list", "--short"});
    HeldInput held;
    for (std::sregex_iterator match(list.begin(), list.end(), slave), end; match != end; ++match) {
        const std::string state = xinput(displayName, {"query-state", (*match)[1]});
        addDown(state, button, held.buttons);
        addDown(state, key, held.keys);
    }
    std::sort(held.buttons.begin(), held.buttons.end());
    std::sort(held.keys.begin(), held.keys.end());
    return held;
}

}  // namespace desktop
