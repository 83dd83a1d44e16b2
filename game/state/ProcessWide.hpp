// The values that outlive every scene: the one music player and sound player and their switches, the home
// menu of the current scene, and the pages the navigation screens show. The world keeps them; nothing
// resets them but a new process.
#pragma once

#include <vector>

#include "engine/object.hpp"
#include "engine/world.hpp"
#include "progress/Player.hpp"

namespace Brisella::Scripts::Music {
class Music;
class Sound;
}  // namespace Brisella::Scripts::Music
class MainMenu;

struct MusicState {
    engine::Ref<Brisella::Scripts::Music::Music> Instance;
    bool isMusic = false;
};

struct SoundState {
    engine::Ref<Brisella::Scripts::Music::Sound> sound;
    bool isSound = false;
};

struct MainMenuState {
    engine::Ref<MainMenu> Instance;  // the home menu of the current scene
    bool IsMainMenu = false;         // the home menu is shown: the screens under it ignore taps
};

struct WorldTouchState {
    int WorldIndex = 0;  // the world page shown, 0..2
};

struct SelectMapTouchState {
    int GroupIndex = 0;  // the group page shown, 0..4
    int world = 1;       // the world shown, 1..3, for the remembered page's key
};

struct WorldDataState {
    int world = 0;             // the world whose level map is shown, 0..2
    std::vector<Player> Maps;  // its 99 records
};

struct ProcessWide {
    MusicState Music;
    SoundState Sound;
    MainMenuState MainMenu;
    WorldTouchState WorldTouch;
    SelectMapTouchState SelectMapTouch;
    WorldDataState WorldData;
};

inline ProcessWide& processWide(engine::World& world) { return world.state<ProcessWide>(); }
