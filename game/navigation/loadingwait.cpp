// Without a fade to wait for, the loading scene stays: that is a broken scene, not a slow device.
#include "navigation/loadingwait.hpp"

#include "engine/log.hpp"
#include "navigation/Fading.hpp"
#include "navigation/GlobalConsts.hpp"

engine::Sequence loadingwait::LoadLevelByFade() {
    co_await engine::seconds(3.6);
    if (!fading) {
        engine::log::error("the loading scene has no fade; the home scene is not loaded");
        co_return;
    }
    co_await engine::seconds(fading->BeginFade(1));
    world().loadScene(GlobalConsts::SCENE_HOME);
}
