// The pause panel: locks the board while open; resumes play from its "resume" button or the back key.
#pragma once

#include "engine/world.hpp"

class PauseUI : public engine::Behaviour {
public:
    void enabled() override;
    void frame() override;
    void resume();
};
