// The names of the game's scenes, for the behaviours that load them.
#pragma once

struct GlobalConsts {
    static constexpr const char* SCENE_HOME = "HomeScene";
    static constexpr const char* SCENE_WORD_SELECT = "WorldSelect";
    static constexpr const char* SCENE_MAP_SELECT = "MapSelect";
    static constexpr const char* SCENE_PLAY = "PlayScene";
};
