// The background music player: one instance for the whole process; muting keeps the music running silently.
#pragma once

#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "state/ProcessWide.hpp"

namespace Brisella::Scripts::Music {

class Music : public engine::Behaviour {
public:
    engine::Ref<engine::AudioPlayer> AudioSource;

    void created() override;
    void MusicON();
    void MusicOFF();
};

}  // namespace Brisella::Scripts::Music

