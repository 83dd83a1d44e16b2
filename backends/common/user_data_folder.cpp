// Picks the user's data folder from the environment.
#include "common/user_data_folder.hpp"

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// Builds paths from environment variables, taking the first usable one and ending at the temp
// folder; nothing here creates a folder. Both folder functions treat an empty variable as unset,
// and they share the same last resort, so without any usable variable data and configuration land
// in one folder.
fs::path tempFolder() {
    std::error_code error;
    const fs::path temp = fs::temp_directory_path(error);
    return (error ? fs::path("/tmp") : temp) / "starfall";
}

}  // namespace

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

fs::path userDataFolder() {
    // Taken as it stands: no "starfall" is appended and a relative path is accepted, unlike the
    // XDG value below.
    if (const auto dataDir = environment("STARFALL_DATA_DIR")) return *dataDir;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (const auto xdg = environment("XDG_DATA_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "starfall";
    }
    if (const auto home = environment("HOME")) return fs::path(*home) / ".local" / "share" / "starfall";
    return tempFolder();
}

fs::path userConfigFolder() {
    if (const auto xdg = environment("XDG_CONFIG_HOME"); xdg && fs::path(*xdg).is_absolute()) {
        return fs::path(*xdg) / "starfall";
    }
    if (const auto home = environment("HOME")) return fs::path(*home) / ".config" / "starfall";
    return tempFolder();
}

fs::path preferenceFile() { return userDataFolder() / "preferences.db"; }
