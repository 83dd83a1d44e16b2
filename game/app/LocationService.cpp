// Each attempt is a bounded fetch that the sequence polls once per frame, so the frame never waits on it.
#include "app/LocationService.hpp"

#include <pugixml.hpp>

#include <algorithm>
#include <array>

#include "app/MyApp.hpp"
#include "app/shell_services.hpp"
#include "engine/log.hpp"
#include "platform/http.hpp"

namespace Tovrin::Main::App {
namespace {

// The EU's own codes "EL" and "UK" as well as ISO's "GB"; ISO's "GR" is there too, since Greece is in.
constexpr std::array<const char*, 34> kCountries = {
    "LI", "NO", "IS", "CH", "BE", "BG", "CZ", "DK", "DE", "EE", "IE", "EL", "GR", "ES", "FR", "HR", "IT",
    "CY", "LV", "LT", "LU", "HU", "MT", "NL", "AT", "PL", "PT", "RO", "SI", "SK", "FI", "SE", "UK", "GB"};

constexpr const char* kKeyMask = "********";

// The table is indexed by the attempt, counted from 0, and the index stops at 4: attempt 2 waits
// 10 seconds, attempt 4 and later ones 60.
double waitBefore(int attempt) {
    static constexpr std::array<double, 5> kWaits = {1, 3, 10, 30, 60};
    return kWaits[static_cast<std::size_t>(std::min(attempt, 4))];
}

// Drops the fetch when the lookup ends early, as when its owner goes.
struct PendingFetch {
    platform::HttpClient& http;
    platform::HttpRequestId id;
    // Runs on every way out of the scope, so cancel is also called for a fetch that has already
    // delivered its result.
    ~PendingFetch() { http.cancel(id); }
};

std::string replaceAll(std::string text, const std::string& from, const std::string& to) {
    // An empty search text matches at every position, so the loop below would never end. masked()
    // comes this way when no access key is set.
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

}  // namespace

// Services 2 and 3 add a suffix to the configured base, so an unset base would still give a
// non-empty address; that is why unusable() tests the base itself. A number outside 1 to 3 gives
// an empty address.
std::string LocationService::address(int serviceNumber, const std::string& key) const {
    const auto& s = settings(world_);
    switch (serviceNumber) {
        case 1: return s.ipServices[0];
        case 2: return s.ipServices[1] + "/country";
        case 3: return s.ipServices[2] + "/check?access_key=" + key + "&output=xml&fields=country_code";
        default: return "";
    }
}

std::string LocationService::unusable(int serviceNumber) const {
    const auto& s = settings(world_);
    // The number indexes the array from 0, so it must be 1 to 3; GetIpCountry checks this before
    // it calls.
    if (s.ipServices[std::size_t(serviceNumber - 1)].empty())
        return "no address is set for service " + std::to_string(serviceNumber) + " in settings.ini";
    if (serviceNumber == 3 && s.ipAccessKey.empty())
        return "no usable access key is set for service 3 in settings.ini";
    return "";
}

// The key is sent in service 3's address alone, so only what quotes that exchange can hold it.
std::string LocationService::masked(std::string text) const {
    return replaceAll(std::move(text), settings(world_).ipAccessKey, kKeyMask);
}

bool LocationService::isCountryCode(const std::string& code) {
    return code.size() == 2 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

std::optional<std::string> LocationService::extract(int serviceNumber, const std::string& body,
                                                    std::string& failure) {
    switch (serviceNumber) {
        case 1: {
            // With a one-character separator the second field can be cut by position: in ok~DE~x
            // the marks are at 2 and 5, so substr(3, 2) gives DE. Without a second mark the rest
            // of the text is taken.
            const std::string text = replaceAll(body, "<br>", "~");
            const std::size_t first = text.find('~');
            if (first == std::string::npos) {
                failure = "the answer has fewer than two fields";
                return std::nullopt;
            }
            const std::size_t second = text.find('~', first + 1);
            return text.substr(first + 1,
                               second == std::string::npos ? std::string::npos : second - first - 1);
        }
        case 2: return body.substr(0, body.find('\n'));
        case 3: {
            pugi::xml_document document;
            const pugi::xml_parse_result parsed = document.load_string(body.c_str());
            if (!parsed) {
                failure = std::string("the answer is not XML: ") + parsed.description();
                return std::nullopt;
            }
            // In pugixml a missing child is an empty node whose own children are empty too, so the
            // one test below covers both a wrong root and a missing element.
            const pugi::xml_node code = document.child("result").child("country_code");
            if (!code) {
                failure = "the answer has no result/country_code element";
                return std::nullopt;
            }
            return std::string(code.text().get());
        }
        default: failure = "no service"; return std::nullopt;
    }
}

engine::Sequence LocationService::GetIpCountry(int serviceNumber, int maxRetries) {
    // A found country is kept as long as the object lives, so a caller can try services one after
    // another: the later calls end here without a fetch or an event.
    if (isWorking_ || _isLocationDetected) {
        engine::log::warning(Tag, " already getting (or have got) ip country");
        co_return;
    }
    isWorking_ = true;
    const bool known = serviceNumber >= 1 && serviceNumber <= 3;
    if (!known) engine::log::error(Tag, " no server !!!");
    int attempt = 0;
    std::string failure;
    // A service the install has not set up is not asked at all: the lookup reports why at once.
    if (known) failure = unusable(serviceNumber);
    if (!failure.empty()) {
        engine::log::warning(Tag, " ", failure, "; service ", serviceNumber, " is skipped");
        // Uses up the attempts, so the loop is skipped but the reason is still logged and sent as
        // an event.
        attempt = maxRetries;
    }
    // Two addresses are built: the one with the real key goes to the HTTP client, the masked one
    // to the log.
    const std::string url = failure.empty() ? address(serviceNumber, settings(world_).ipAccessKey) : "";
    const std::string shownUrl = failure.empty() ? address(serviceNumber, kKeyMask) : "";
    auto* http = world_.appShell().http;
    while (MyApp::IsActive(world_) && !_isLocationDetected && attempt < maxRetries) {
        engine::log::info(Tag, " Connecting to location service ", shownUrl);
        co_await engine::seconds(waitBefore(attempt));
        ++attempt;
        failure.clear();
        std::optional<platform::HttpResult> result;
        if (url.empty()) {
            result = platform::HttpResult{false, 0, "",
                                          "no address is set for service " + std::to_string(serviceNumber)};
        } else if (!http) {
            result = platform::HttpResult{false, 0, "", "this platform has no HTTP client"};
        } else {
            platform::HttpRequest request{url};
            request.connectTimeoutMs = settings(world_).ipConnectTimeoutMs;
            request.totalTimeoutMs = settings(world_).ipTotalTimeoutMs;
            const PendingFetch fetch{*http, http->get(request)};
            // The condition also stores the result, so result is set once the wait ends and can be
            // read below.
            co_await engine::until([&] { return (result = http->poll(fetch.id)).has_value(); });
        }
        if (!result->ok) {
            failure = masked(result->error);
            engine::log::warning(Tag, " location request failed: ", failure);
            continue;
        }
        engine::log::info(Tag, " Raw location response: ", masked(result->body));
        std::string why;
        const std::optional<std::string> country = extract(serviceNumber, result->body, why);
        if (!country) {
            failure = why;
            engine::log::warning(Tag, " cannot read the location answer: ", failure);
            continue;
        }
        _location = *country;
        // XX has the shape of a country code, so it has to be excluded by name.
        if (isCountryCode(_location) && _location != "XX") {
            _isLocationDetected = true;
            continue;
        }
        // Unlike a failed request or an unreadable answer, a readable answer without a usable
        // country is not tried again.
        attempt = maxRetries;
        if (_location.empty()) {
            _location = failure = _locationErrorIsEmpty;
        } else {
            failure = _location == "XX" ? _locationErrorIsXX : _locationErrorIsNo2Chars;
        }
        engine::log::warning(Tag, " invalid country '", _location, "': ", failure);
    }
    // Each attempt clears failure first, so a success after a retry reports no earlier error.
    const std::string error = failure.empty() ? _locationErrorNoError : failure;
    const std::string number = std::to_string(serviceNumber);
    engine::log::info(Tag, " Country", number, "=", _location, "; chars=", _location.size(), "; CountryError",
                      number, "=", error);
    sendEvent(world_, Tag, {{"Country" + number, _location}, {"CountryError" + number, error}});
    isWorking_ = false;
}

// Compares the text in _location, which holds a marker until an answer is stored. False therefore
// also covers an unknown country, and the caller has to check isLocationDetected() as well.
bool LocationService::IsInEU() const {
    return std::any_of(kCountries.begin(), kCountries.end(), [&](const char* c) { return _location == c; });
}

}  // namespace Tovrin::Main::App
