// The ticks fall every 1.2 s from the start of the scene, not from the last clear.
#include "presentation/EffectTimer.hpp"

int EffectTimer::Combo = 0;
bool EffectTimer::isResetCombo = true;

void EffectTimer::firstFrame() {
    Combo = 0;
    start("combo reset", ticker());
}

engine::Sequence EffectTimer::ticker() {
    for (;;) {
        co_await engine::seconds(ComboResetTime);
        if (isResetCombo) Combo = 0;
        isResetCombo = true;
    }
}
