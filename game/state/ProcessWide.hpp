// The values that outlive every scene: the one music player and sound player and their switches. The
// world keeps them; nothing resets them but a new process.
#pragma once

#include "engine/object.hpp"
#include "engine/world.hpp"

namespace Brisella::Scripts::Music {
class Music;
class Sound;
}  // namespace Brisella::Scripts::Music

struct MusicState {
    engine::Ref<Brisella::Scripts::Music::Music> Instance;
    bool isMusic = false;
};

struct SoundState {
    engine::Ref<Brisella::Scripts::Music::Sound> sound;
    bool isSound = false;
};

struct ProcessWide {
    MusicState Music;
    SoundState Sound;
};

inline ProcessWide& processWide(engine::World& world) { return world.state<ProcessWide>(); }
