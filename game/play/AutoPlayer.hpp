// The autoplayer: plays the level through the pointer, as a person would, and answers the end dialogs.
#pragma once

#include <array>
#include <vector>

#include "engine/random.hpp"
#include "engine/world.hpp"
#include "play/player_model.hpp"
#include "rules/board.hpp"

// How the play scene's autoplayer plays; chosen by the program that starts the game, kept across levels.
struct AutoPlaySettings {
    bool on = false;
    autoplay::PlayerModel player = autoplay::expertPlayer();
    bool answersDialogs = true;   // "next" after a win, "restart" after a loss
    bool allowsTracking = false;  // its answer when the consent window asks, as a wary player's
    // Seeds the player's own stream, apart from the game's, so that how it thinks never moves a piece.
    std::uint64_t seed = 1;
};

inline AutoPlaySettings& autoPlaySettings(engine::World& world) { return world.state<AutoPlaySettings>(); }

class AutoPlayer : public engine::Behaviour {
public:
    using Move = std::array<rules::GridPos, 2>;
    // Long enough for a dialog to rise into place and be read; a press that found no button is tried
    // again after as long.
    static constexpr float kDialogWait = 1.5f;

    engine::Ref<engine::GameObject> WinUI;
    engine::Ref<engine::GameObject> LoseUI;
    engine::Ref<engine::GameObject> ConsentWindow;
    std::vector<Move> moves;  // every swap it has made, in order

    void firstFrame() override;
    void frame() override;

private:
    void play();
    void answer(engine::GameObject* dialog, const char* button);
    // Presses, then releases, at a world point, over the next two frames.
    void tap(engine::Vec3 at);
    float still_ = 0;  // game time the board has rested, or a dialog has shown
    float think_ = 0;  // how long it looks at this still board
    engine::Random stream_;
};
