// Board build at scene start and the slide-in of the board container.
#include "board/CellScript.hpp"

#include "board/level_map.hpp"
#include "engine/log.hpp"
#include "play/MapLoader.hpp"

board::Grid<int> CellScript::map{};
board::Grid<engine::Ref<Cell>> CellScript::Cells{};
bool CellScript::movedone = true;

namespace {

constexpr float kSlideSpeed = 8.0f;
constexpr float kSlideEnd = -2.87f;

}  // namespace

void CellScript::created() {
    Cells = {};
    map = {};
    const std::string name = MapLoader::MapPlayer ? MapLoader::MapPlayer->Name : std::string("classic");
    auto codes = mapReader(name);
    if (!codes) return;
    map = *codes;
    GribCreate(map);
}

void CellScript::frame() {
    if (!movedone) GribMove();
}

std::optional<board::Grid<int>> CellScript::mapReader(const std::string& mapname) {
    const std::string resource = "Maps/" + mapname;
    const auto text = world().loadText(resource);
    if (!text) {
        loadError = "Level " + mapname + " is missing";
        engine::log::error("level map '", resource, "': file not found");
        return std::nullopt;
    }
    auto read = board::readLevelMap(*text);
    if (!read.codes) {
        loadError = "Level " + mapname + " could not be read";
        engine::log::error("level map '", resource, "': ", read.error);
        return std::nullopt;
    }
    return read.codes;
}

void CellScript::GribCreate(const board::Grid<int>& codes) {
    const bool mapMode = MapLoader::Mode == 1;
    const int columns = mapMode ? static_cast<int>(Size.x) : board::kColumns;
    const int rows = mapMode ? static_cast<int>(Size.y) : board::kRows;
    if (mapMode) MapLoader::CellNotEmpty = 0;
    for (int y = 0; y < rows && y < board::kRows; ++y) {
        for (int x = 0; x < columns && x < board::kColumns; ++x) {
            const int c = codes[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            if (mapMode && c < 1) continue;
            engine::GameObject* o =
                world().instantiate(cell, parent.get(), engine::Vec3{float(x), float(y), -0.2f});
            if (!o) continue;
            o->setLocalScale({1.98f, 1.945f, 1});
            auto* cellBehaviour = o->get<Cell>();
            cellBehaviour->Type = c;
            cellBehaviour->setSprite(mapMode ? board::layersOf(c) : 0);
            Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cellBehaviour;
            if (mapMode) ++MapLoader::CellNotEmpty;
        }
    }
}

void CellScript::GribMove() {
    if (!parent) return;
    engine::Vec3 p = parent->localPosition();
    if (p.x > kSlideEnd) {
        p.x -= kSlideSpeed * world().time().smoothDeltaTime;
    } else {
        p.x = kSlideEnd;
        movedone = true;
    }
    parent->setLocalPosition(p);
}

Cell* CellScript::cellAt(int x, int y) {
    if (!board::inBoard(x, y)) return nullptr;
    return Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}
