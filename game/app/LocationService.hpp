// Finds the device's country from its public IP address and tells whether it is on the consent list.
#pragma once

#include <optional>
#include <string>

#include "engine/world.hpp"

namespace Tovrin::Main::App {

class LocationService {
public:
    static inline const std::string Tag = "{Tovrin.Main.App.LocationService}";

    explicit LocationService(engine::World& world) : world_(world) {}

    // A timed sequence for the caller to run and wait for; it never fails outward.
    engine::Sequence GetIpCountry(int serviceNumber, int maxRetries);
    bool IsInEU() const;
    bool IsWorking() const { return isWorking_; }
    bool isLocationDetected() const { return _isLocationDetected; }
    const std::string& Location() const { return _location; }

    const std::string _locationErrorIsEmpty = "*ErrorCountryIsEmpty*";
    const std::string _locationErrorIsNo2Chars = "*ErrorCountryNo2Chars*";
    const std::string _locationErrorIsXX = "*ErrorCountryXX*";
    const std::string _locationErrorNoError = "*NoError*";

    // The country in a service's answer, nothing when none could be extracted; failure says why.
    static std::optional<std::string> extract(int serviceNumber, const std::string& body,
                                              std::string& failure);
    // Two ASCII capital letters; anything else in an answer is no country.
    static bool isCountryCode(const std::string& code);

private:
    // Service 3's address carries key, the configured one or the mask shown in its place.
    std::string address(int serviceNumber, const std::string& key) const;
    // Why a known service cannot be asked, empty when it can.
    std::string unusable(int serviceNumber) const;
    // The access key never leaves the process in a log line or an event.
    std::string masked(std::string text) const;

    engine::World& world_;
    bool _isLocationDetected = false;
    std::string _location = "*InitialValue*";
    bool isWorking_ = false;
};

}  // namespace Tovrin::Main::App
