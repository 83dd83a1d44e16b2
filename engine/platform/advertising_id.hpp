// The system's advertising identifier and whether the user lets apps track them for advertising.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace platform {

class AdvertisingId {
public:
    // identifier, tracking allowed, the platform's error text (may be empty or absent).
    using Callback = std::function<void(const std::string&, bool, const std::optional<std::string>&)>;
    virtual ~AdvertisingId() = default;
    // Returns at once: false where the platform does not offer the request. When accepted, the callback
    // runs once, later, on the main thread between frames.
    virtual bool request(Callback callback) = 0;
};

}  // namespace platform
