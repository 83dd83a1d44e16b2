// Reads the system's advertising-tracking setting through the platform's advertising-identifier request.
#pragma once

#include <memory>
#include <string>

#include "app/TrackingEnabledStatuses.hpp"
#include "engine/world.hpp"

namespace Tovrin::Main::App {

class SystemAdsSettingsService {
public:
    static inline const std::string Tag = "{Tovrin.Main.App.SystemAdsSettingsService}";

    explicit SystemAdsSettingsService(engine::World& world) : world_(world) {}

    // A timed sequence for the caller to run and wait for; gives up after a little over three seconds.
    engine::Sequence GetSystemAdsSettings();
    TrackingEnabledStatuses ParamSystemTrackingEnabled() const { return state_->_paramSystemTrackingEnabled; }
    bool IsWorking() const { return state_->isWorking; }

    const std::string _systemSettingsERRORcantRecieve = "*CantReceive*";
    const std::string _systemSettingsERRORinitalValue = "*InitialValue*";
    const std::string _systemSettingsERRORisEmpty = "*ErrorIsEmpty*";
    const std::string _systemSettingsERRORisNull = "*ErrorIsNull*";
    const std::string _systemSettingsERRORRnoCallBack = "*NoCallBack*";
    const std::string _systemSettingsERRORRtimeExceed = "*TimeExceed*";

private:
    engine::World& world_;
    // Shared with the platform's callback, which may come after this service is gone.
    struct State {
        TrackingEnabledStatuses _paramSystemTrackingEnabled = TrackingEnabledStatuses::unknown;
        bool isWorking = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace Tovrin::Main::App
