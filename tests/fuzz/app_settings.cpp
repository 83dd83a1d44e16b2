// The settings.ini reader on any file contents, through a real file as the game reads it.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "common/app_settings.hpp"
#include "harness.hpp"

namespace {

struct Lines : platform::LogSink {
    std::string all;
    void write(platform::LogLevel, const std::string& line) override { all += line + '\n'; }
};

// One file per process, rewritten for each input and removed at exit; the variables that override the file
// are cleared once.
struct SettingsFile {
    std::filesystem::path path;
    SettingsFile() {
        for (const char* v : {"STARFALL_IP_SERVICE_1", "STARFALL_IP_SERVICE_2", "STARFALL_IP_SERVICE_3",
                              "STARFALL_IP_ACCESS_KEY"})
            unsetenv(v);
        // Memory, where there is a folder for it: a disk file rewritten this often is flushed each time.
        const std::filesystem::path shm = "/dev/shm";
        const auto folder = std::filesystem::is_directory(shm) ? shm : std::filesystem::temp_directory_path();
        path = folder / ("starfall-fuzz-settings-" + std::to_string(getpid()) + ".ini");
    }
    ~SettingsFile() { std::filesystem::remove(path); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const SettingsFile file;
    const std::filesystem::path& path = file.path;
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
    Lines log;
    const platform::AppSettings settings = readAppSettings(path, log);
    // A key of the service's own form could be a real one: it must not reach a log line.
    const std::string& key = settings.ipAccessKey;
    const bool plausible = key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
                               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
                           });
    if (plausible) check(log.all.find(key) == std::string::npos, "the access key stays out of the log");
    return 0;
}
