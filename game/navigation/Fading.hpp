// A full-screen fade over the scene: fades in when a scene has loaded, out when asked.
#pragma once

#include "engine/components.hpp"
#include "engine/world.hpp"

class Fading : public engine::Behaviour {
public:
    engine::Ref<engine::ScreenTexture> fadeOutTexture;
    float fadeSpeed = 0.5f;
    int drawDept = -1000;
    float alpha = 1;
    int fadeDir = -1;  // -1 towards clear, +1 towards opaque

    float BeginFade(int direction);
    void frame() override;
    void sceneLoaded(const std::string& scene) override;
};
