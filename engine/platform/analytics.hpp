// Custom analytics events: a name and named values.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace platform {

using AnalyticsValue = std::variant<bool, std::int64_t, std::string>;
using AnalyticsParams = std::map<std::string, AnalyticsValue>;

class Analytics {
public:
    virtual ~Analytics() = default;
    // Never blocks the frame.
    virtual void send(const std::string& name, const AnalyticsParams& params) = 0;
};

}  // namespace platform
