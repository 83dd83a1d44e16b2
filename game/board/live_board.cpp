// A grid entry whose piece has been destroyed reads as no piece.
#include "board/live_board.hpp"

#include "board/Jewel.hpp"

rules::Board liveBoard(const PlaySession& session) {
    rules::Board b;
    b.codes = session.CellScript.map;
    for (std::size_t x = 0; x < rules::kColumns; ++x) {
        for (std::size_t y = 0; y < rules::kRows; ++y) {
            const Jewel* p = session.JewelSpawn.JewelList[x][y].get();
            if (!p) continue;
            b.pieces[x][y] = {p->type, p->isMove, p->isDestroy, !p->listX.empty() && !p->listY.empty(),
                              p->PowerUp};
        }
    }
    return b;
}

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
