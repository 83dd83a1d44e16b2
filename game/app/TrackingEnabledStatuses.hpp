// A tracking permission, as the system, the user or the running adapter holds it.
#pragma once

namespace Tovrin::Main::App {

enum class TrackingEnabledStatuses { unknown = 0, enabled = 1, disabled = 2 };

inline const char* name(TrackingEnabledStatuses s) {
    switch (s) {
        case TrackingEnabledStatuses::enabled: return "enabled";
        case TrackingEnabledStatuses::disabled: return "disabled";
        case TrackingEnabledStatuses::unknown: break;
    }
    return "unknown";
}

}  // namespace Tovrin::Main::App
