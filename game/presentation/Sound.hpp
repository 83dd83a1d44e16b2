// The sound-effect player: one instance for the whole process, one operation per cue, switchable off.
#pragma once

#include <array>
#include <string>

#include "engine/audio.hpp"
#include "engine/world.hpp"
#include "state/ProcessWide.hpp"

namespace Brisella::Scripts::Music {

class Sound : public engine::Behaviour {
public:
    std::array<std::string, 12> aclip;  // clip paths in cue order
    engine::Ref<engine::AudioPlayer> AudioSource;

    void created() override;
    void SoundON();
    void SoundOFF();

    // Each cue plays its clip once, overlapping, unless sound is off or no player exists.
    static void jewelclr(engine::World& w) { cue(w, 0); }
    static void boom(engine::World& w) { cue(w, 1); }
    static void bliz(engine::World& w) { cue(w, 2); }
    static void elec(engine::World& w) { cue(w, 3); }
    static void unSwap(engine::World& w) { cue(w, 4); }
    static void icecash(engine::World& w) { cue(w, 5); }
    static void lockcash(engine::World& w) { cue(w, 6); }
    static void click(engine::World& w) { cue(w, 7); }
    static void pass(engine::World& w) { cue(w, 8); }
    static void fail(engine::World& w) { cue(w, 9); }
    // The clock's last ten seconds, one tick each; a star of the win dialog coming in.
    static void tick(engine::World& w) { cue(w, 10); }
    static void star(engine::World& w) { cue(w, 11); }

private:
    static void cue(engine::World& w, std::size_t index);
};

}  // namespace Brisella::Scripts::Music

