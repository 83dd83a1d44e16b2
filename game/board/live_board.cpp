// A grid entry whose piece has been destroyed reads as no piece.
#include "board/live_board.hpp"

#include "board/Jewel.hpp"

board::Board liveBoard(const PlaySession& session) {
    board::Board b;
    b.codes = session.CellScript.map;
    for (std::size_t x = 0; x < board::kColumns; ++x) {
        for (std::size_t y = 0; y < board::kRows; ++y) {
            const Jewel* p = session.JewelSpawn.JewelList[x][y].get();
            if (!p) continue;
            b.pieces[x][y] = {p->type, p->isMove, p->isDestroy, !p->listX.empty() && !p->listY.empty()};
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
            if (piece->isMove || piece->baseY != -1) return false;
            ++resting;
        }
    }
    // A landed piece checks for runs a frame later, and pieces showing their clear are out of the grid.
    for (const auto& label : world.scheduler().running()) {
        if (label == "match check" || label == "clear") return false;
    }
    return world.countOfType<Jewel>() == resting;
}
