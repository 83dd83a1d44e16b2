// The lose dialog: the score and the best score, a new classic best kept; "restart" plays again.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"

class LoseUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::TextLabel>> text;  // score, best score

    void enabled() override;
    void ButtonRestart();
    void ButtonMenu();
    void classicmode();
};
