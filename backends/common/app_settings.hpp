// The install's settings: settings.ini in the user's config folder, overridden by STARFALL_* variables.
#pragma once

#include <filesystem>
#include <string>

#include "platform/app_shell.hpp"
#include "platform/platform.hpp"

// A missing file gives the defaults; a line that cannot be read is named in a warning and skipped.
// The access key's value never appears in a log line.
platform::AppSettings readAppSettings(const std::filesystem::path& file, platform::LogSink& log);

std::filesystem::path settingsFile();
