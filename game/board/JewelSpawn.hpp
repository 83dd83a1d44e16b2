// The piece grid, the first fill of the board with its reshuffle, and the refill from the top.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "board/Jewel.hpp"
#include "board/board_types.hpp"
#include "engine/world.hpp"

class Supporter;

class JewelSpawn : public engine::Behaviour {
public:
    static board::Grid<engine::Ref<Jewel>> JewelList;
    static std::array<int, board::kColumns> posX;
    static bool spawnStart;
    static bool isRespawn;

    std::vector<engine::Sprite> JewelSprites;
    engine::Template jewel;  // the piece template
    engine::Ref<engine::GameObject> parent;
    engine::Template clock;
    engine::Template star;
    std::unique_ptr<Supporter> sp;

    JewelSpawn();
    ~JewelSpawn() override;
    void created() override;
    void frame() override;

    void SpawnJe();
    void Spawn(int x, int y);
    int RandomJewel();
    void Respawn();
    void StartGameSpawn(const board::Grid<int>& map);

    // The piece at a cell, or null for none, a destroyed piece or a cell off the board.
    static Jewel* at(int x, int y);

private:
    Jewel* makePiece(int type, int x, float localY, bool showSprite);
    void fill(const board::Grid<int>& map, board::GridPos starCell);
    void clearBoard();
};
