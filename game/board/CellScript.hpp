// The board's layout codes and cell objects: reads the level map, builds the cells, slides the board in.
#pragma once

#include <optional>
#include <string>

#include "board/Cell.hpp"
#include "board/board_types.hpp"
#include "engine/world.hpp"

class CellScript : public engine::Behaviour {
public:
    static board::Grid<int> map;
    static board::Grid<engine::Ref<Cell>> Cells;
    static bool movedone;

    engine::Template cell;
    engine::Vec2 Size{board::kColumns, board::kRows};
    engine::Ref<engine::GameObject> parent;
    // Set when the level map could not be read: what went wrong, for the player and the log.
    std::optional<std::string> loadError;

    void created() override;
    void frame() override;

    std::optional<board::Grid<int>> mapReader(const std::string& mapname);
    void GribCreate(const board::Grid<int>& codes);
    void GribMove();

    static Cell* cellAt(int x, int y);
    static int code(int x, int y) { return map[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]; }
};
