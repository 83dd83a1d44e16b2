// The services of the app shell, and its settings; a back end leaves out what it cannot offer.
#pragma once

#include <array>
#include <string>

namespace platform {

class AdNetwork;
class AdvertisingId;
class Analytics;
class AndroidBridge;
class HttpClient;
class Localization;

// Values that differ between installs and accounts, read from the user's settings file.
struct AppSettings {
    std::array<std::string, 3> ipServices;  // base addresses of the three IP-location services
    std::string ipAccessKey;                // secret: never logged
    int ipConnectTimeoutMs = 5000;          // bounds of one lookup fetch
    int ipTotalTimeoutMs = 10000;
    std::string applicationLink, storeLink, policyLink;
    std::string adAppId = "starfall-house";
    std::string adUnitBanner = "starfall-house-banner";
    std::string adUnitInterstitial = "starfall-house-interstitial";
};

// Where the desktop puts text the player shares.
class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual bool setText(const std::string& text) = 0;
};

struct AppShellServices {
    AdNetwork* ads = nullptr;
    AdvertisingId* advertisingId = nullptr;
    HttpClient* http = nullptr;
    Analytics* analytics = nullptr;
    Localization* localization = nullptr;
    AndroidBridge* android = nullptr;
    Clipboard* clipboard = nullptr;
    const AppSettings* settings = nullptr;
};

}  // namespace platform
