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

    void frame() override;

    void SpawnJe();
    void Spawn(int x, int y);
    int RandomJewel();
    void Respawn();
    void StartGameSpawn(const board::Grid<int>& map);

    // The piece at a cell, or null for none, a destroyed piece or a cell off the board.
    static Jewel* at(const PlaySession& session, int x, int y);

private:
    Jewel* makePiece(int type, int x, float localY, bool showSprite);
    void fill(const board::Grid<int>& map, board::GridPos starCell);
    void clearBoard();
    bool hasMove();
};
