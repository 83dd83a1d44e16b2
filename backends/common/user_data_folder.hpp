// Where Starfall keeps this user's own files, following the desktop's data- and config-folder conventions.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

// $STARFALL_DATA_DIR when set (for tests and tools), else $XDG_DATA_HOME/starfall, else
// $HOME/.local/share/starfall, else a folder in the system temp folder.
std::filesystem::path userDataFolder();

std::filesystem::path preferenceFile();

// $XDG_CONFIG_HOME/starfall, else $HOME/.config/starfall, else a folder in the system temp folder.
std::filesystem::path userConfigFolder();

// An environment variable's value; unset and empty both read as nothing.
std::optional<std::string> environment(const char* name);
