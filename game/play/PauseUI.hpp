// The pause panel: locks the board while open; resumes play from its "resume" button or the back key.
#pragma once

#include "engine/world.hpp"

class PauseUI : public engine::Behaviour {
public:
    void enabled() override;
    void frame() override;

private:
    void resume();
    std::uint64_t openedAt_ = 0;  // the press that opened the panel must not also close it
};
