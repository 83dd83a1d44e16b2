// The ticks fall every 1.2 s from the start of the scene, not from the last clear.
#include "presentation/EffectTimer.hpp"

#include "state/PlaySession.hpp"

void EffectTimer::firstFrame() { start("combo reset", ticker()); }

engine::Sequence EffectTimer::ticker() {
    for (;;) {
        co_await engine::seconds(ComboResetTime);
        EffectTimerState& timer = playSession(world()).EffectTimer;
        if (timer.isResetCombo) timer.Combo = 0;
        timer.isResetCombo = true;
    }
}
