// A map level always starts from no points; a classic level carries the run's.
#include "navigation/LevelChoice.hpp"

#include "navigation/GlobalConsts.hpp"
#include "progress/ClassicRecord.hpp"
#include "state/PlaySession.hpp"

// Packs what to play into a LevelChoice, which playLevel later unpacks into the session's
// MapLoader before loading the play scene. A choice owns copies of its record and return scene, so
// one made by again stays intact while playLevel overwrites the state it came from.
LevelChoice LevelChoice::map(Player record, std::string returnScene) {
    LevelChoice choice;
    choice.record_ = std::move(record);
    choice.returnScene_ = std::move(returnScene);
    return choice;
}

LevelChoice LevelChoice::classic(int level, std::int64_t score, std::string returnScene) {
    LevelChoice choice;
    choice.classic_ = true;
    choice.classicLevel_ = level;
    choice.score_ = score;
    choice.returnScene_ = std::move(returnScene);
    return choice;
}

LevelChoice LevelChoice::again(const MapLoaderState& playing) {
    if (playing.Mode == 1) {
        LevelChoice choice;
        choice.record_ = playing.MapPlayer;
        choice.returnScene_ = playing.ReturnScene;
        return choice;
    }
    // Without a record, the classic run restarts at level 1 but still keeps its points.
    const int level = playing.MapPlayer ? playing.MapPlayer->Level : 1;
    return classic(level, playing.score, playing.ReturnScene);
}

void playLevel(engine::World& world, const LevelChoice& choice, bool now) {
    MapLoaderState& level = playSession(world).MapLoader;
    level.Mode = choice.classic_ ? 0 : 1;
    // The classic record is looked up here and not when the choice is made, so it reflects the
    // preferences at the start of the level.
    level.MapPlayer =
        choice.classic_ ? progress::classicRecord(world.preferences(), choice.classicLevel_) : choice.record_;
    level.score = choice.classic_ ? choice.score_ : 0;
    level.ReturnScene = choice.returnScene_;
    if (now) {
        world.loadSceneNow(GlobalConsts::SCENE_PLAY);
    } else {
        world.loadScene(GlobalConsts::SCENE_PLAY);
    }
}
