// settings.ini holds one "key = value" a line; '#' or ';' start a comment line; unknown keys are warned of.
#include "common/app_settings.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>

#include "common/user_data_folder.hpp"

namespace {

// A settings file is a few hundred bytes; anything near these bounds is not one.
constexpr std::size_t kMostFileBytes = 64 * 1024;
constexpr std::size_t kMostLineBytes = 4 * 1024;
// The UTF-8 mark some editors put at the start of a file; left in place, it would become part of
// the first key.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Counts the carriage return as blank, so files with Windows line ends read the same. In "
// store_link \r" the text runs from index 1 to 10, giving 10 - 1 + 1 = 10 characters.
std::string trim(std::string_view s) {
    const auto begin = s.find_first_not_of(" \t\r");
    // Needed for a blank line, as substr would throw with npos as its start.
    if (begin == std::string_view::npos) return "";
    return std::string(s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1));
}

// Maps each key to the address of its member in s, so the map is valid only while that very object
// lives. A copy of the settings needs a map of its own.
std::map<std::string, std::string*> fields(platform::AppSettings& s) {
    return {{"ip_service_1", &s.ipServices[0]},       {"ip_service_2", &s.ipServices[1]},
            {"ip_service_3", &s.ipServices[2]},       {"ip_access_key", &s.ipAccessKey},
            {"application_link", &s.applicationLink}, {"store_link", &s.storeLink},
            {"policy_link", &s.policyLink},           {"ad_app_id", &s.adAppId},
            {"ad_unit_banner", &s.adUnitBanner},      {"ad_unit_interstitial", &s.adUnitInterstitial}};
}

void warn(platform::LogSink& log, const std::string& line) { log.write(platform::LogLevel::Warning, line); }

// The service's own format: 32 lowercase hexadecimal characters.
bool wellFormedKey(const std::string& key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Owns the descriptor and closes it on every way out of the reader. Copying is forbidden because
// two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// The file's text, or nothing when there is none to use. Opening never waits, so a pipe or a device in the
// file's place cannot hold the start up.
std::optional<std::string> readSettingsText(const std::filesystem::path& file, platform::LogSink& log) {
    const std::string name = file.string();
    // Logs the reason and gives the empty result, so each failure below can return in one
    // statement.
    const auto unusable = [&](const std::string& why) {
        warn(log, name + " " + why + "; using the default settings");
        return std::nullopt;
    };
    const Descriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) {
        // A missing file is the normal case of an install without settings, so it passes without a
        // warning.
        if (errno == ENOENT) return std::nullopt;
        return unusable(std::string("cannot be opened: ") + std::strerror(errno));
    }
    struct stat status {};
    // Asks about the open descriptor rather than the path, so the file examined is the one read
    // even if the path is replaced meanwhile.
    if (::fstat(fd.get(), &status) != 0)
        return unusable(std::string("cannot be read: ") + std::strerror(errno));
    if (!S_ISREG(status.st_mode)) return unusable("is not a regular file");
    const std::string tooLarge = "is larger than " + std::to_string(kMostFileBytes / 1024) + " KiB";
    if (static_cast<std::size_t>(status.st_size) > kMostFileBytes) return unusable(tooLarge);
    // One byte more than the limit, so a file that grew after fstat is still noticed: reading
    // 65537 bytes shows it is over 65536, where a buffer of the exact limit would cut it off
    // silently.
    std::string text(kMostFileBytes + 1, '\0');
    std::size_t size = 0;
    while (size < text.size()) {
        // One read may return less than asked for, so the loop goes on until the end of the file
        // or a full buffer. A read interrupted by a signal is simply tried again.
        const ssize_t got = ::read(fd.get(), text.data() + size, text.size() - size);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return unusable(std::string("cannot be read: ") + std::strerror(errno));
        if (got == 0) break;
        size += static_cast<std::size_t>(got);
    }
    if (size > kMostFileBytes) return unusable(tooLarge);
    text.resize(size);
    return text;
}

}  // namespace

std::filesystem::path settingsFile() { return userConfigFolder() / "settings.ini"; }

platform::AppSettings parseAppSettings(std::string_view text, const std::string& source,
                                       platform::LogSink& log) {
    platform::AppSettings settings;
    const auto byKey = fields(settings);
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // Without a final newline, find gives npos and the line ends at the end of the text. For
        // "a=1\nb=2" the lines end at 3 and 7, and start then becomes 8, which ends the loop.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted for every line, including blank, comment and overlong ones, so the number
        // matches what an editor shows.
        const std::string where = source + ":" + std::to_string(++number) + ": ";
        if (line.size() > kMostLineBytes) {
            warn(log, where + "longer than " + std::to_string(kMostLineBytes) + " bytes; skipped");
            continue;
        }
        const std::string content = trim(line);
        if (content.empty() || content[0] == '#' || content[0] == ';') continue;
        // Splits at the first '=', so a value may contain more of them: "store_link = a=b" stores
        // "a=b".
        const auto equals = content.find('=');
        // With no '=' the whole line is looked up as the key, which is why the test below checks
        // equals too: a bare "store_link" must not count as a setting. If a key is repeated, the
        // last value stays.
        const auto field = byKey.find(trim(std::string_view(content).substr(0, equals)));
        if (equals == std::string::npos || field == byKey.end()) {
            // Names the place and not the content, so a mistyped line holding the access key does
            // not reach the log.
            warn(log, where + "not a known 'key = value' line; skipped");
            continue;
        }
        *field->second = trim(std::string_view(content).substr(equals + 1));
    }
    return settings;
}

platform::AppSettings readAppSettings(const std::filesystem::path& file, platform::LogSink& log) {
    const std::string name = file.string();
    platform::AppSettings settings = parseAppSettings(readSettingsText(file, log).value_or(""), name, log);
    // Built anew because the map inside parseAppSettings pointed into that function's own settings
    // object.
    const auto byKey = fields(settings);
    static const std::map<std::string, std::string> kEnvironment = {
        {"STARFALL_IP_SERVICE_1", "ip_service_1"},
        {"STARFALL_IP_SERVICE_2", "ip_service_2"},
        {"STARFALL_IP_SERVICE_3", "ip_service_3"},
        {"STARFALL_IP_ACCESS_KEY", "ip_access_key"}};
    // Remembers where the key came from, so the error names the variable if one supplied it and
    // the file otherwise.
    std::string keySource = name;
    for (const auto& [variable, key] : kEnvironment) {
        auto value = environment(variable.c_str());
        if (!value) continue;
        *byKey.at(key) = *value;
        if (key == "ip_access_key") keySource = variable;
    }
    // Judged after the overrides, so a good key from the environment makes up for a bad one in the
    // file. An empty key means none was set and is no error.
    if (!settings.ipAccessKey.empty() && !wellFormedKey(settings.ipAccessKey)) {
        settings.ipAccessKey.clear();
        log.write(platform::LogLevel::Error,
                  keySource +
                      ": the IP-location access key is not 32 lowercase hexadecimal characters; it is "
                      "not used, and service 3 is skipped");
    }
    return settings;
}
