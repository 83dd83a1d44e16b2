// The first fill of the board with its reshuffle, and the refill from the top.
#pragma once

#include <vector>

#include "board/Jewel.hpp"
#include "engine/world.hpp"
#include "rules/Supporter.hpp"
#include "rules/board.hpp"
#include "state/PlaySession.hpp"

class JewelSpawn : public engine::Behaviour {
public:
    std::vector<engine::Sprite> JewelSprites;
    engine::Template jewel;  // the piece template
    engine::Ref<engine::GameObject> parent;
    engine::Template clock;
    engine::Template star;
    Supporter sp;

    void SpawnJe();
    void Spawn(int x, int y);
    int RandomJewel();
    void Respawn();
    // Rebuilds the board at the next step: the start-up's first fill, and a board left without a move.
    void Respawning();

private:
    engine::Sequence respawnAtNextStep();
    Jewel* makePiece(int type, int x, float localY, bool showSprite);
    void fill(const rules::Grid<int>& map, rules::GridPos starCell);
    void clearBoard();
    bool hasMove();
};
