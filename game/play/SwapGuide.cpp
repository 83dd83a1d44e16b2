// A refused swap is not the first swap: the guide stays until one stands.
#include "play/SwapGuide.hpp"

#include "board/JewelSpawn.hpp"
#include "play/SwapMarker.hpp"
#include "state/PlaySession.hpp"

void SwapGuide::frame() {
    const PlaySession& s = playSession(world());
    if (s.Touch.swaps > 0 || s.phase.over()) {
        end();
        return;
    }
    if (!marker || marker->shown() || !s.phase.isRun() || s.Editor.down || !s.boardRests()) return;
    const Supporter::Pair pair = finder_.MoveSupportObject(s.board);
    if (pair[0].x == -1) return;
    marker->show(s.JewelSpawn.at(pair[1].x, pair[1].y), s.JewelSpawn.at(pair[0].x, pair[0].y));
}

void SwapGuide::end() {
    if (marker) marker->hide();
    world().destroy(&gameObject());
}
