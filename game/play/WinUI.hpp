// The win dialog: the final score with the time bonus and its stars, recorded as it opens; "next" plays
// the next level, "restart" plays this one again, "menu" leaves for the level map.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "progress/Player.hpp"

class WinUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::TextLabel>> text;   // final score, best score, time bonus
    std::vector<engine::Ref<engine::GameObject>> star;  // the three slots the gold stars sit in
    engine::Template goldStar;
    engine::Ref<engine::GameObject> StarParent;
    std::int64_t score = 0;

    void enabled() override;
    int setStar(std::int64_t _score);
    void spawnStar(engine::Vec3 position);
    void SavePlayer();
    void ButtonNext();
    void ButtonRestart();
    void ButtonMenu();

private:
    void recordWin();
    std::optional<Player> next_;  // the level the win opened, once recorded
};
