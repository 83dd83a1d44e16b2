// The pause dialog: locks the board while open; resumes from its "resume" button or the back key,
// restarts the level, or leaves to the menu.
#pragma once

#include <vector>

#include "engine/world.hpp"
#include "state/BoardLock.hpp"

class PauseUI : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> Button;  // "menu", "resume", "restart"

    void enabled() override;
    void frame() override;
    void resume();
    void ButtonRestart();
    void ButtonMenu();

private:
    BoardLock::Hold boardHeld_;
};
