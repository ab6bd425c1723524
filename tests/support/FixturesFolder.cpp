#include "tests/support/FixturesFolder.h"

namespace stillpress::testing {

std::filesystem::path fixturesFolder() { return STILLPRESS_FIXTURES_DIR; }

}  // namespace stillpress::testing
