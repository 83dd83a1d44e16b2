// A landed piece checks for runs a frame later; pieces clearing are out of the grid, yet still in the world.
#include "board/live_board.hpp"

#include "board/Jewel.hpp"

bool boardRests(engine::World& world) {
    const PlaySession& session = playSession(world);
    if (session.Process.DropTimer > 0) return false;
    int resting = 0;
    for (const auto& column : session.JewelSpawn.JewelList) {
        for (const auto& piece : column) {
            if (!piece) continue;
            // A landed piece checks for runs a frame later.
            if (piece->isMove || piece->baseY != -1 || piece->busy()) return false;
            ++resting;
        }
    }
    // Pieces clearing or showing their clear are out of the grid, yet still in the world.
    return world.countOfType<Jewel>() == resting;
}
