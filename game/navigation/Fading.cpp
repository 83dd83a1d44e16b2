// The fade runs on unscaled time, so a paused game still fades.
#include "navigation/Fading.hpp"

#include <algorithm>

float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

void Fading::frame() {
    alpha = std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * world().time().unscaledDeltaTime,
                       0.0f, 1.0f);
    if (!fadeOutTexture) return;
    fadeOutTexture->setOpacity(alpha);
    fadeOutTexture->setDepth(drawDept);
}

void Fading::sceneLoaded(const std::string& /*scene*/) { fadeDir = -1; }
