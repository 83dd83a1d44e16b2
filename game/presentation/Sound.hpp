// The sound-effect player: one instance for the whole process, one operation per cue, switchable off.
#pragma once

#include <array>
#include <string>

#include "engine/audio.hpp"
#include "engine/world.hpp"

namespace Brisella::Scripts::Music {

class Sound : public engine::Behaviour {
public:
    static engine::Ref<Sound> sound;
    static bool isSound;

    std::array<std::string, 10> aclip;  // clip paths in cue order
    engine::Ref<engine::AudioPlayer> AudioSource;

    void created() override;
    void SoundON();
    void SoundOFF();

    // Each cue plays its clip once, overlapping, unless sound is off or no player exists.
    static void jewelclr() { cue(0); }
    static void boom() { cue(1); }
    static void bliz() { cue(2); }
    static void elec() { cue(3); }
    static void unSwap() { cue(4); }
    static void icecash() { cue(5); }
    static void lockcash() { cue(6); }
    static void click() { cue(7); }
    static void pass() { cue(8); }
    static void fail() { cue(9); }

private:
    static void cue(std::size_t index);
};

}  // namespace Brisella::Scripts::Music

using Brisella::Scripts::Music::Sound;
