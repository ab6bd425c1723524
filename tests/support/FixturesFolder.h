#pragma once

#include <filesystem>

namespace stillpress::testing {

// The folder of the tests' fixtures (tests/fixtures of this checkout).
std::filesystem::path fixturesFolder();

}  // namespace stillpress::testing
