// What the monkey sees of the game after a frame, and the rules the game must keep on every frame.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/app_shell.hpp"
#include "engine/world.hpp"

class Jewel;

namespace sim::monkey {

// One walk over the live objects: what is open, and what a finger could press.
struct Screen {
    std::string scene;
    std::uint64_t playScene = 0;       // the play scene on show, told from the one before by its input object
    std::vector<const Jewel*> pieces;  // every live piece, in or out of the grid
    struct Target {
        engine::GameObject* object;
        engine::Vec2 at;  // design-screen pixels
    };
    std::vector<Target> buttons;  // what the hit test finds at its own centre, pieces left out
    std::vector<Target> jewels;   // the pieces the hit test finds at their centres
    bool pauseOpen = false, winOpen = false, loseOpen = false;
    bool consentOpen = false, privacyOpen = false;
    bool homeMenu = false;      // the home menu is shown, with its main panel
    bool settingsOpen = false;  // the home menu's settings panel
    bool boardLive = false;     // a level in play: its clock runs and the board takes swaps
    // Finds an active object by name under one of the open windows; null when none.
    engine::GameObject* named(const std::string& name, const engine::GameObject* under) const;
};

// The targets cost a hit test each, so they are found only when the monkey is about to press.
Screen survey(engine::World& world, const app::AppShell& shell, bool withTargets);

// A screen whose input is live: the board in play, the home menu, or a map screen.
bool playable(engine::World& world, const Screen& screen);

// The checks, each counting what it looked at; a broken rule gives its message.
struct Checks {
    std::uint64_t cellsNamed = 0;     // grid entries whose piece names its own cell
    std::uint64_t piecesHeld = 0;     // live pieces each held by exactly one cell
    std::uint64_t restingPlaced = 0;  // resting pieces found at their cell
    std::uint64_t timeScale = 0;      // frames whose time scale was checked
    std::uint64_t clockHeld = 0;      // frames of a level under a window that must hold its clock
    std::uint64_t destroyedUse = 0;   // frames checked for use of destroyed objects
    std::uint64_t wayBack = 0;        // playable screens reached from wherever the monkey was

    std::optional<std::string> board(engine::World& world, const Screen& screen);
    std::optional<std::string> time(engine::World& world, const Screen& screen);
    std::optional<std::string> clock(engine::World& world, const Screen& screen);
    std::optional<std::string> destroyed(engine::World& world);

private:
    std::uint64_t clockScene_ = 0;  // the play scene whose clock was read last
    float clockWas_ = 0;
    bool clockHeldBefore_ = false;
};

}  // namespace sim::monkey
