#include "app/engine/SPPrefsKeys.h"
#include "platform/foundation/Bundle.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr std::string_view kValuesPrefix = "values.";

// Every settings key an interface file binds is one the program declares: a mistyped key would
// bind a control to a setting that nothing reads, and no run would show it.
TEST(SPInterfaceFiles, EverySettingsKeyAFileBindsIsDeclared) {
    size_t bound = 0;
    for (const auto& entry : std::filesystem::directory_iterator(platform::Bundle::defaultResourcesPath())) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        const nlohmann::json file = nlohmann::json::parse(in);
        if (!file.contains("bindings")) continue;
        for (const nlohmann::json& binding : file["bindings"]) {
            const std::string to = binding.value("to", "");
            if (!to.starts_with(kValuesPrefix)) continue;
            ++bound;
            EXPECT_TRUE(SPIsDeclaredPrefsKey(std::string_view(to).substr(kValuesPrefix.size())))
                << entry.path().filename() << " binds " << to;
        }
    }
    EXPECT_GT(bound, 30u);  // the preferences' files were found and read
}

}  // namespace
