// The word of praise over the board when a cascade runs long.
#pragma once

#include <string>
#include <vector>

#include "engine/components.hpp"

class CallOut : public engine::Behaviour {
public:
    engine::Ref<engine::TextLabel> word;
    engine::Ref<engine::TextLabel> shadow;
    engine::Ref<engine::Animator> animator;  // its clip "show" brings the word in and out
    std::vector<std::string> words;          // of combo steps 3, 6 and 9, in the player's language

    // A cascade reached this combo step; steps 3, 6 and 9 each have their word.
    void reached(int step);
};
