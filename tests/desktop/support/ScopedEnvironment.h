#pragma once

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

// Variables of this process's environment set (or removed, for nullopt) for a scope and put
// back when it ends: for code under test that reaches the test's desktop from inside the test
// process. Set them before any thread of the test reads the environment.
class ScopedEnvironment {
public:
    using Entries = std::vector<std::pair<std::string, std::optional<std::string>>>;

    explicit ScopedEnvironment(const Entries& entries) {
        for (const auto& [name, value] : entries) {
            const char* old = std::getenv(name.c_str());
            saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            apply(name, value);
        }
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (auto entry = saved_.rbegin(); entry != saved_.rend(); ++entry) apply(entry->first, entry->second);
    }

private:
    static void apply(const std::string& name, const std::optional<std::string>& value) {
        if (value) ::setenv(name.c_str(), value->c_str(), 1);
        else ::unsetenv(name.c_str());
    }

    Entries saved_;
};

}  // namespace desktop
