// The board's cells: reads the level map, builds the cells, slides the board in.
#pragma once

#include <optional>
#include <string>

#include "board/Cell.hpp"
#include "engine/world.hpp"
#include "rules/board.hpp"
#include "state/PlaySession.hpp"

class CellScript : public engine::Behaviour {
public:
    engine::Template cell;
    engine::Vec2 Size{rules::kColumns, rules::kRows};
    engine::Ref<engine::GameObject> parent;
    // The board's scale as built; a screen that shrinks it moves the slide's end in step, which keeps the
    // middle column on the screen's centre.
    float builtScale = 1;
    // Set when the level map could not be read: what went wrong, for the player and the log.
    std::optional<std::string> loadError;

    void created() override;
    void frame() override;

    std::optional<rules::Grid<int>> mapReader(const std::string& mapname);
    void GribCreate(const rules::Grid<int>& codes);
    // One step of the slide-in; GribMoving slides the board in from where the scene put it.
    void GribMove();
    void GribMoving();
    bool movedone = true;  // the slide-in has ended, or has not begun

    static Cell* cellAt(const PlaySession& session, int x, int y);

private:
    float slideEnd() const;
    engine::Sequence slideIn();
    bool slidIn_ = false;
};
