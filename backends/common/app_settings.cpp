// settings.ini holds one "key = value" a line; '#' or ';' start a comment line; unknown keys are warned of.
#include "common/app_settings.hpp"

#include <algorithm>
#include <fstream>
#include <map>

#include "common/user_data_folder.hpp"

namespace {

std::string trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return "";
    return s.substr(begin, s.find_last_not_of(" \t\r") - begin + 1);
}

std::map<std::string, std::string*> fields(platform::AppSettings& s) {
    return {{"ip_service_1", &s.ipServices[0]},       {"ip_service_2", &s.ipServices[1]},
            {"ip_service_3", &s.ipServices[2]},       {"ip_access_key", &s.ipAccessKey},
            {"application_link", &s.applicationLink}, {"store_link", &s.storeLink},
            {"policy_link", &s.policyLink},           {"ad_app_id", &s.adAppId},
            {"ad_unit_banner", &s.adUnitBanner},      {"ad_unit_interstitial", &s.adUnitInterstitial}};
}

void warn(platform::LogSink& log, const std::string& line) { log.write(platform::LogLevel::Warning, line); }

// The service's own format: 32 lowercase hexadecimal characters.
bool plausibleKey(const std::string& key) {
    return key.size() == 32 && std::all_of(key.begin(), key.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

}  // namespace

std::filesystem::path settingsFile() { return userConfigFolder() / "settings.ini"; }

platform::AppSettings readAppSettings(const std::filesystem::path& file, platform::LogSink& log) {
    platform::AppSettings settings;
    const auto byKey = fields(settings);
    std::ifstream in(file);
    std::string line;
    for (int number = 1; in && std::getline(in, line); ++number) {
        const std::string text = trim(line);
        if (text.empty() || text[0] == '#' || text[0] == ';') continue;
        const auto equals = text.find('=');
        const std::string key = trim(text.substr(0, equals));
        const auto field = byKey.find(key);
        if (equals == std::string::npos || field == byKey.end()) {
            warn(log,
                 file.string() + ":" + std::to_string(number) + ": not a known 'key = value' line; skipped");
            continue;
        }
        *field->second = trim(text.substr(equals + 1));
    }
    static const std::map<std::string, std::string> kEnvironment = {
        {"STARFALL_IP_SERVICE_1", "ip_service_1"},
        {"STARFALL_IP_SERVICE_2", "ip_service_2"},
        {"STARFALL_IP_SERVICE_3", "ip_service_3"},
        {"STARFALL_IP_ACCESS_KEY", "ip_access_key"}};
    for (const auto& [variable, key] : kEnvironment) {
        if (auto value = environment(variable.c_str())) *byKey.at(key) = *value;
    }
    if (!settings.ipAccessKey.empty() && !plausibleKey(settings.ipAccessKey)) {
        warn(
            log,
            "The IP-location access key is not 32 lowercase hexadecimal characters; service 3 may refuse it");
    }
    return settings;
}
