// Board build at scene start and the slide-in of the board container.
#include "board/CellScript.hpp"

#include "app/shell_services.hpp"
#include "engine/log.hpp"
#include "rules/level_map.hpp"

namespace {

// Turns a level map into a grid of codes, builds the cell objects from it and slides their
// container left into place. created() loads the map, copies it to the session's board and then
// builds; when loading fails, loadError is set and no cells are built. GribMoving starts a
// sequence that calls GribMove once a frame until movedone is set. After that, frame() holds the
// container at the slide's end.
constexpr float kSlideSpeed = 8.0f;
constexpr float kSlideEnd = -2.87f;

}  // namespace

void CellScript::created() {
    PlaySession& session = playSession(world());
    const auto& record = session.MapLoader.MapPlayer;
    auto codes = mapReader(record ? record->Name : std::string("classic"));
    if (!codes) return;
    session.board.codes = *codes;
    GribCreate(*codes);
}

void CellScript::frame() {
    // Tests slidIn_ and not movedone, which is true before the slide begins and would put the
    // board at its end at once.
    if (slidIn_ && parent) {
        // A window resized during play rescales the board about its corner.
        engine::Vec3 p = parent->localPosition();
        p.x = slideEnd();
        parent->setLocalPosition(p);
    }
}

float CellScript::slideEnd() const {
    // With builtScale 1 and the parent shrunk to 0.5, the end moves from -2.87 to -1.435.
    const float fitted = parent->localScale().x / builtScale;
    return kSlideEnd * fitted;
}

std::optional<rules::Grid<int>> CellScript::mapReader(const std::string& mapname) {
    const std::string resource = "Maps/" + mapname;
    const auto text = world().loadText(resource);
    if (!text) {
        loadError = Tovrin::Main::App::localized(world(), "(play) LevelMissing", mapname);
        engine::log::error("level map '", resource, "': file not found");
        return std::nullopt;
    }
    auto read = rules::readLevelMap(*text);
    if (!read.codes) {
        loadError = Tovrin::Main::App::localized(world(), "(play) LevelUnreadable", mapname);
        engine::log::error("level map '", resource, "': ", read.error);
        return std::nullopt;
    }
    return read.codes;
}

void CellScript::GribCreate(const rules::Grid<int>& codes) {
    PlaySession& session = playSession(world());
    const bool mapMode = session.mapMode();
    const int columns = mapMode ? static_cast<int>(Size.x) : rules::kColumns;
    const int rows = mapMode ? static_cast<int>(Size.y) : rules::kRows;
    // Counted up again as cells are built. Cell::playAnimation counts it down and asks for the
    // star when it reaches zero.
    if (mapMode) session.MapLoader.CellNotEmpty = 0;
    for (int y = 0; y < rows && y < rules::kRows; ++y) {
        for (int x = 0; x < columns && x < rules::kColumns; ++x) {
            const int c = codes[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
            // A hole gets no cell in map mode, so cellAt returns null there and callers have to
            // check.
            if (mapMode && rules::isHole(c)) continue;
            engine::GameObject* o =
                world().instantiate(cell, parent.get(), engine::Vec3{float(x), float(y), -0.2f});
            if (!o) continue;
            o->setLocalScale({1.98f, 1.945f, 1});
            auto* cellBehaviour = o->get<Cell>();
            // Bind comes before the assignment: an unbound CellCode drops what it is given and
            // reads as 0.
            cellBehaviour->Type.bind(
                session.CellScript.Type[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)]);
            cellBehaviour->Type = c;
            cellBehaviour->setSprite(mapMode ? rules::layersOf(c) : 0);
            session.CellScript.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] =
                cellBehaviour;
            if (mapMode) ++session.MapLoader.CellNotEmpty;
        }
    }
}

void CellScript::GribMove() {
    if (!parent) return;
    engine::Vec3 p = parent->localPosition();
    const float end = slideEnd();
    if (p.x > end) {
        p.x -= kSlideSpeed * world().time().smoothDeltaTime;
    } else {
        // The last step may pass the end, so the position is set exactly here.
        p.x = end;
        slidIn_ = true;
        movedone = true;
    }
    parent->setLocalPosition(p);
}

void CellScript::GribMoving() {
    movedone = false;
    start("slide in", slideIn());
}

engine::Sequence CellScript::slideIn() {
    // A lost parent must end the loop too, because GribMove then returns without setting movedone.
    while (!movedone && parent) {
        co_await engine::nextFrame();
        GribMove();
    }
}

Cell* CellScript::cellAt(const PlaySession& session, int x, int y) {
    if (!rules::inBoard(x, y)) return nullptr;
    return session.CellScript.Cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)].get();
}
