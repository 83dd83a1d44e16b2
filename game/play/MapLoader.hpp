// The play scene's start-up, background and labels; the level's mode, record, clock and score are
// the session's `MapLoader` fields.
#pragma once

#include <string>
#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "play/ScoreRoll.hpp"
#include "state/PlaySession.hpp"

class CellScript;
class JewelSpawn;

class MapLoader : public engine::Behaviour {
public:
    static constexpr float TIMEPLAYER = kTimePlayer;

    engine::Ref<engine::SpriteRenderer> BackGround;
    std::vector<engine::Sprite> BackGroundSprite;
    std::vector<engine::Ref<engine::TextLabel>> TextMenu;  // the score, the record's best, the level
    std::vector<engine::Template> lv;                      // the level banner; the number banner
    std::vector<engine::Sprite> numbersprite;              // digit pictures 0..9
    engine::Ref<engine::TextLabel> errorLabel;
    engine::Ref<engine::GameObject> hud;
    engine::Ref<CellScript> board;
    engine::Ref<JewelSpawn> spawner;

    void firstFrame() override;
    void frame() override;
    void setbackground();
    void setLvlabel();
    // The score label counts up to the session's score; the session's score itself changes at once.
    void Scoreupdate();

private:
    ScoreRoll scoreShown_;

    engine::Sequence startUp();
    engine::Sequence leaveOnError(std::string message);
};
