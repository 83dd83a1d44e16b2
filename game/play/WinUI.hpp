// The win dialog: the level's score and then the time bonus count up into the total, and its stars come in
// one at a time; the result is recorded as it opens; "next" plays the next level, "restart" plays this one
// again, "menu" leaves for the level map.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "progress/Player.hpp"
#include "state/BoardLock.hpp"

class WinUI : public engine::Behaviour {
public:
    static constexpr float kCountSeconds = 0.8f;  // each of the two counts
    static constexpr float kStarSeconds = 0.35f;  // between one star and the next

    std::vector<engine::Ref<engine::TextLabel>> text;   // total, best score, time bonus, level score
    std::vector<engine::Ref<engine::GameObject>> star;  // the three slots the gold stars sit in
    engine::Template goldStar;
    engine::Ref<engine::GameObject> StarParent;
    std::int64_t score = 0;

    void enabled() override;
    void disabled() override { boardHeld_.release(); }
    // The star count of a score; the gold stars come in one after another.
    int setStar(std::int64_t score);
    void spawnStar(engine::Vec3 position);
    void SavePlayer();
    void ButtonNext();
    void ButtonRestart();
    void ButtonMenu();

private:
    void recordWin();
    std::optional<Player> next_;  // the level the win opened, once recorded
    void showCount(std::int64_t level, std::int64_t bonus, std::int64_t best);
    engine::Sequence countIntoTotal(std::int64_t level, std::int64_t bonus, std::int64_t best);
    engine::Sequence revealStars(int stars);
    BoardLock::Hold boardHeld_;  // the board stays locked while the dialog is shown
};
