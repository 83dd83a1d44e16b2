// The install's settings: settings.ini in the user's config folder, overridden by STARFALL_* variables.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/app_shell.hpp"
#include "platform/platform.hpp"

// A missing file gives the defaults. A file that is no regular file, cannot be read or is larger than a
// settings file can be gives the defaults too, with a warning that says why; a line that cannot be read is
// named in a warning and skipped. An access key that is not 32 lowercase hexadecimal characters is refused
// with an error, which leaves service 3 unused. The access key's value never appears in a log line.
platform::AppSettings readAppSettings(const std::filesystem::path& file, platform::LogSink& log);

// The "key = value" lines of text over the defaults; source names the text in the warnings.
platform::AppSettings parseAppSettings(std::string_view text, const std::string& source,
                                       platform::LogSink& log);

std::filesystem::path settingsFile();
