// Checks which folder the environment selects for the user's data.
#include "common/user_data_folder.hpp"

#include <gtest/gtest.h>

#include "test_support.hpp"

namespace fs = std::filesystem;

// Each row of a table sets three environment variables, then the data folder and the preference
// file inside it are checked. The rows expect STARFALL_DATA_DIR to win unchanged, then an absolute
// XDG_DATA_HOME, then HOME, and last the temporary folder. An empty value counts as unset.
TEST(UserDataFolder, FollowsTheEnvironment) {
    struct Case {
        const char* name;
        std::optional<std::string> dataDir, xdgDataHome, home;
        fs::path expected;
    };
    const fs::path inTemp = fs::temp_directory_path() / "starfall";
    const std::vector<Case> cases = {
        {"override beats everything", "/data/sf", "/xdg", "/home/p", "/data/sf"},
        {"empty override is ignored", "", "/xdg", "/home/p", "/xdg/starfall"},
        {"xdg beats home", std::nullopt, "/xdg", "/home/p", "/xdg/starfall"},
        {"relative xdg is ignored", std::nullopt, "xdg", "/home/p", "/home/p/.local/share/starfall"},
        {"empty xdg is ignored", std::nullopt, "", "/home/p", "/home/p/.local/share/starfall"},
        {"home alone", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/starfall"},
        {"empty home falls to temp", std::nullopt, std::nullopt, "", inTemp},
        {"nothing set falls to temp", std::nullopt, std::nullopt, std::nullopt, inTemp},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedEnvironment environment;
        // All three are set or cleared in every row, so values from the shell that runs the test
        // cannot leak into a case.
        environment.set("STARFALL_DATA_DIR", c.dataDir);
        environment.set("XDG_DATA_HOME", c.xdgDataHome);
        environment.set("HOME", c.home);
        EXPECT_EQ(userDataFolder(), c.expected);
        EXPECT_EQ(preferenceFile(), c.expected / "preferences.db");
    }
}
