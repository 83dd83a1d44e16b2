// The survey walks the live objects once a frame; the checks read the play session and the survey.
#include "monkey_checks.hpp"

#include <cmath>
#include <set>

#include "board/Jewel.hpp"
#include "navigation/GlobalConsts.hpp"
#include "navigation/MainMenu.hpp"
#include "play/LoseUI.hpp"
#include "play/PauseUI.hpp"
#include "play/Touch.hpp"
#include "play/WinUI.hpp"
#include "state/PlaySession.hpp"
#include "state/ProcessWide.hpp"

namespace sim::monkey {
namespace {

// An object switched on under a hidden parent counts as not shown.
bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

std::string cell(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

// Searches depth first, a parent before its children, so the first match in child order wins when
// names repeat. An inactive object ends the search of its whole subtree.
engine::GameObject* findActive(engine::GameObject* o, const std::string& name) {
    if (!o->activeInHierarchy()) return nullptr;
    if (o->name() == name) return o;
    for (int i = 0; i < o->childCount(); ++i) {
        if (auto* found = findActive(o->child(i), name)) return found;
    }
    return nullptr;
}

struct Walk {
    engine::World& world;
    Screen& screen;
    bool withTargets;

    // Inactive objects are visited too, so pieces are recorded whether shown or not, and each
    // dialog branch has to ask activeInHierarchy itself.
    void visit(engine::GameObject* o) {
        for (const auto& c : o->components()) {
            engine::Component* p = c.get();
            // The chain sorts one component at a time, so a TouchArea on the same object as a
            // Jewel still gets its own turn.
            if (const auto* piece = dynamic_cast<const Jewel*>(p)) {
                screen.pieces.push_back(piece);
            } else if (dynamic_cast<const Brisella::Scripts::Touch*>(p)) {
                screen.playScene = o->id();
            } else if (dynamic_cast<const PauseUI*>(p)) {
                // The or keeps an open dialog from being overwritten by a hidden one met later in
                // the walk.
                screen.pauseOpen = screen.pauseOpen || o->activeInHierarchy();
            } else if (dynamic_cast<const WinUI*>(p)) {
                screen.winOpen = screen.winOpen || o->activeInHierarchy();
            } else if (dynamic_cast<const LoseUI*>(p)) {
                screen.loseOpen = screen.loseOpen || o->activeInHierarchy();
            } else if (const auto* area = dynamic_cast<const engine::TouchArea*>(p)) {
                if (withTargets && area->on && o->activeInHierarchy()) target(o, *area);
            }
        }
        for (int i = 0; i < o->childCount(); ++i) visit(o->child(i));
    }

    // Kept only where the hit test finds the object itself: a press there reaches it.
    void target(engine::GameObject* o, const engine::TouchArea& area) {
        const engine::Vec3 p = o->worldPosition(), s = o->worldScale();
        // The offset is in the object's own units and so is scaled: position 3, offset 0.5 and
        // scale 2 put the centre at 4.
        const engine::Vec2 centre{p.x + area.offset.x * s.x, p.y + area.offset.y * s.y};
        if (world.hitTest(centre) != o) return;
        const engine::Vec2 at = world.worldToScreen(centre);
        // The right and lower edges are outside: on a screen 720 wide, 719.5 is kept and 720 is
        // dropped.
        if (at.x < 0 || at.y < 0 || at.x >= float(world.screenWidth()) || at.y >= float(world.screenHeight()))
            return;
        (o->get<Jewel>() ? screen.jewels : screen.buttons).push_back({o, at});
    }
};

}  // namespace

engine::GameObject* Screen::named(const std::string& name, const engine::GameObject* under) const {
    if (!under) return nullptr;
    return findActive(const_cast<engine::GameObject*>(under), name);
}

// The Screen holds plain pointers to live objects and owns none of them, so take a new survey each
// frame instead of keeping one.
Screen survey(engine::World& world, const app::AppShell& shell, bool withTargets) {
    Screen screen;
    screen.scene = world.sceneName();
    Walk walk{world, screen, withTargets};
    for (auto* root : world.roots()) walk.visit(root);
    const MainMenuState& menu = processWide(world).MainMenu;
    if (const MainMenu* m = menu.Instance.get()) {
        screen.homeMenu = menu.IsMainMenu && shown(m->MenuMain);
        screen.settingsOpen = shown(m->MenuSettings);
    }
    screen.consentOpen = shown(shell.consentWindow);
    screen.privacyOpen = shown(shell.privacyPanel);
    // Elsewhere, or with the main menu flag set, boardLive keeps its default of false and the
    // session is not asked.
    if (screen.scene == GlobalConsts::SCENE_PLAY && !menu.IsMainMenu) {
        const PlaySession& s = playSession(world);
        screen.boardLive = s.takesSwaps();
    }
    return screen;
}

bool playable(engine::World& world, const Screen& screen) {
    if (screen.consentOpen || screen.privacyOpen || screen.settingsOpen) return false;
    if (screen.homeMenu) return true;
    // Reached when the menu flag is set but its main panel is not shown; this must come before the
    // scene tests, which would otherwise accept the scene behind the menu.
    if (processWide(world).MainMenu.IsMainMenu) return false;
    if (screen.scene == GlobalConsts::SCENE_WORD_SELECT || screen.scene == GlobalConsts::SCENE_MAP_SELECT)
        return true;
    if (screen.scene != GlobalConsts::SCENE_PLAY) return false;
    const PlaySession& s = playSession(world);
    return s.takesSwaps() && !screen.pauseOpen && world.time().timeScale == 1;
}

// Works in two passes: from each cell to its piece, then from each live piece back to a cell. The
// screen must come from the same frame, as its piece pointers are compared with the grid's. The
// first broken rule ends the check.
std::optional<std::string> Checks::board(engine::World& world, const Screen& screen) {
    if (screen.scene != GlobalConsts::SCENE_PLAY) return std::nullopt;
    const PlaySession& s = playSession(world);
    // Collects the pieces found in the grid, for the second pass to look up.
    std::set<const Jewel*> held;
    for (int x = 0; x < rules::kColumns; ++x) {
        for (int y = 0; y < rules::kRows; ++y) {
            const Jewel* j = s.JewelSpawn.JewelList[std::size_t(x)][std::size_t(y)].get();
            if (!j) continue;
            ++cellsNamed;
            const int px = j->PosMap.x, py = j->PosMap.y;
            if (px != x || py != y)
                return "the piece in cell " + cell(x, y) + " names cell " + cell(px, py) + " as its own";
            if (!held.insert(j).second) return "one piece is in two cells, the second " + cell(x, y);
            // Layout codes matter only in map mode, so a classic board skips this rule.
            if (s.mapMode() && s.board.codes[std::size_t(x)][std::size_t(y)] <= 0)
                return "a piece is in cell " + cell(x, y) + ", which is a hole";
            if (j->isDestroy) return "a piece being cleared still holds cell " + cell(x, y);
            // A piece counts as resting only if it is not moving and all three of these fields are
            // -1. The position of any other piece is not compared with its cell.
            if (j->isMove || j->baseY != -1 || j->X != -1 || j->Y != -1) continue;
            ++restingPlaced;
            const engine::Vec3 at = j->gameObject().localPosition();
            // One cell is one local unit, so the piece of cell 2,5 belongs at (2, 5). An x of
            // 2.0005 passes and 2.002 is reported.
            if (std::fabs(at.x - float(x)) > 1e-3f || std::fabs(at.y - float(y)) > 1e-3f)
                return "the piece of cell " + cell(x, y) + " rests at " + std::to_string(at.x) + "," +
                       std::to_string(at.y);
        }
    }
    for (const Jewel* j : screen.pieces) {
        // The first pass forbids a piece being cleared from holding a cell, so here it would
        // wrongly count as lost.
        if (j->isDestroy) continue;
        ++piecesHeld;
        if (!held.contains(j)) {
            return "a live piece (type " + std::to_string(j->type) + ") naming cell " +
                   cell(j->PosMap.x, j->PosMap.y) + " is held by no cell";
        }
    }
    return std::nullopt;
}

std::optional<std::string> Checks::time(engine::World& world, const Screen& screen) {
    ++timeScale;
    // Only a scale of exactly 0 is judged here; playable is stricter and wants 1.
    if (world.time().timeScale == 0 && !screen.pauseOpen && !screen.consentOpen)
        return "the time scale is 0 in " + screen.scene + " with no pausing dialog open";
    return std::nullopt;
}

// Under the pause dialog and the consent window the level waits for the player; under the home menu it has
// been left, and its clock no longer matters. A window that opened during the frame came after the clock's
// step, so only frames that began under one count.
std::optional<std::string> Checks::clock(engine::World& world, const Screen& screen) {
    const PlaySession& s = playSession(world);
    // Zero stands for no play scene, so leaving the scene also breaks the comparison with the last
    // reading.
    const std::uint64_t scene = screen.scene == GlobalConsts::SCENE_PLAY ? screen.playScene : 0;
    const bool holds = scene != 0 && s.mapMode() && (screen.pauseOpen || screen.consentOpen) &&
                       !screen.homeMenu && !s.phase.over();
    // The window must have been up at the last call as well as now, and in the same scene, since a
    // new level's clock has nothing to do with the old one's.
    const bool held = holds && clockHeldBefore_ && scene == clockScene_;
    // The old reading is copied before it is overwritten. The three fields are stored before the
    // early return, so call this every frame or the next comparison will span a gap.
    const float was = clockWas_;
    clockScene_ = scene;
    clockWas_ = s.MapLoader.time;
    clockHeldBefore_ = holds;
    if (!held) return std::nullopt;
    ++clockHeld;
    // The clock counts down, so only a drop is an error: 42 followed by 41.98 is reported, while
    // an equal or higher reading passes.
    if (s.MapLoader.time < was)
        return "the level clock ran from " + std::to_string(was) + " to " + std::to_string(s.MapLoader.time) +
               " under the " + (screen.consentOpen ? "consent window" : "pause dialog");
    return std::nullopt;
}

std::optional<std::string> Checks::destroyed(engine::World& world) {
    ++destroyedUse;
    // The count is compared with zero and not with the last frame's, so an earlier use that is
    // still in the count is reported too.
    if (world.destroyedUses() != 0) return "a destroyed object was used: " + world.lastDestroyedUse();
    return std::nullopt;
}

}  // namespace sim::monkey
