// The request's callback and the waiting sequence share the run's error text; both run on the main thread.
#include "app/SystemAdsSettingsService.hpp"

#include "app/MyApp.hpp"
#include "app/shell_services.hpp"
#include "engine/log.hpp"
#include "platform/advertising_id.hpp"

namespace Tovrin::Main::App {
namespace {

constexpr double kGiveUpAfter = 3;

}  // namespace

engine::Sequence SystemAdsSettingsService::GetSystemAdsSettings() {
    auto error = std::make_shared<std::optional<std::string>>(_systemSettingsERRORinitalValue);
    const auto unknown = TrackingEnabledStatuses::unknown;
    auto* advertisingId = world_.appShell().advertisingId;
    if (state_->_paramSystemTrackingEnabled != unknown || state_->isWorking || !MyApp::IsActive(world_)) {
        *error = _systemSettingsERRORcantRecieve;
    } else {
        state_->isWorking = true;
        engine::log::info(Tag, " SystemSettingsRecieving");
        *error = _systemSettingsERRORRnoCallBack;
        auto callback = [state = std::weak_ptr<State>(state_), error](
                            const std::string& id, bool tracking,
                            const std::optional<std::string>& platformError) {
            engine::log::info(Tag, " advertisingId ", id, " ", boolText(tracking), " ",
                              platformError.value_or(""));
            *error = platformError;
            if (auto s = state.lock()) {
                s->isWorking = false;
                s->_paramSystemTrackingEnabled =
                    tracking ? TrackingEnabledStatuses::enabled : TrackingEnabledStatuses::disabled;
            }
        };
        const bool accepted = advertisingId && advertisingId->request(std::move(callback));
        // A callback that came during the request has already cleared the flag.
        if (!accepted) state_->isWorking = false;
    }
    const double startTime = world_.time().time;
    auto waiting = [&] {
        return state_->isWorking && *error == _systemSettingsERRORRnoCallBack &&
               state_->_paramSystemTrackingEnabled == unknown;
    };
    while (waiting()) {
        engine::log::info(Tag, " Recieving system settings...");
        co_await engine::seconds(1);
        if (waiting() && world_.time().time - startTime > kGiveUpAfter)
            *error = _systemSettingsERRORRtimeExceed;
    }
    state_->isWorking = false;
    if (!error->has_value()) {
        *error = _systemSettingsERRORisNull;
    } else if ((*error)->empty()) {
        *error = _systemSettingsERRORisEmpty;
    }
    const TrackingEnabledStatuses setting = state_->_paramSystemTrackingEnabled;
    engine::log::info(Tag, " SystemSettingsRecieved: ", name(setting), "; _systemSettingsERROR: ", **error);
    sendEvent(world_, Tag, {{"SystemEnabled", std::string(name(setting))}, {"SystemError", **error}});
}

}  // namespace Tovrin::Main::App
