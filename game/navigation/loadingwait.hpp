// The loading scene's timer: after a short wait the screen fades out and the home scene loads.
#pragma once

#include "engine/world.hpp"

class Fading;

class loadingwait : public engine::Behaviour {
public:
    engine::Ref<Fading> fading;

    void firstFrame() override { start("load home by fade", LoadLevelByFade()); }

private:
    engine::Sequence LoadLevelByFade();
};
