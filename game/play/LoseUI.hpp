// The lose dialog: the score and the best score, how far a map level got, a new classic best kept;
// "restart" plays again.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "state/BoardLock.hpp"

class LoseUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::TextLabel>> text;  // score, best score, tiles left
    engine::Ref<engine::GameObject> tilesLine;  // the tiles still to clear, while there are any
    engine::Ref<engine::GameObject> starLine;   // once they are all clear, that the star was not brought down

    void enabled() override;
    void disabled() override { boardHeld_.release(); }
    void ButtonRestart();
    void ButtonMenu();
    void classicmode();

private:
    BoardLock::Hold boardHeld_;  // the board stays locked while the dialog is shown
};
