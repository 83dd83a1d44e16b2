// The level being played: mode, record, clock and score, and the timed start-up of the play scene.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "progress/Player.hpp"

class Jewel;

class MapLoader : public engine::Behaviour {
public:
    static std::uint8_t Mode;
    static std::optional<Player> MapPlayer;
    static constexpr float TIMEPLAYER = 200.0f;
    static float time;
    static std::int64_t score;
    static int CellNotEmpty;
    static bool Starwin;
    static engine::Ref<Jewel> starwin;
    // The scene to go back to when the level cannot be played; empty when the game was started on it.
    static std::string ReturnScene;

    engine::Ref<engine::SpriteRenderer> BackGround;
    std::vector<engine::Sprite> BackGroundSprite;
    std::vector<engine::Ref<engine::TextLabel>> TextMenu;
    engine::Ref<engine::TextLabel> errorLabel;

    void created() override;
    void firstFrame() override;
    void setbackground();
    void setLvlabel();
    void Scoreupdate();

private:
    engine::Sequence startUp();
    engine::Sequence leaveOnError(std::string message);
};
