// Selection and swaps from two facts per frame: the pointer went down, and where the pointer is.
#include "play/Touch.hpp"

#include <cmath>
#include <utility>

#include "board/CellScript.hpp"
#include "board/Editor.hpp"
#include "board/Jewel.hpp"
#include "board/JewelSpawn.hpp"
#include "play/SwapMarker.hpp"
#include "presentation/Render.hpp"
#include "presentation/Sound.hpp"
#include "rules/swaps.hpp"

using Brisella::Scripts::Music::Sound;

namespace Brisella::Scripts {
namespace {

Jewel* jewelOf(const engine::GameObject* o) { return o ? o->get<Jewel>() : nullptr; }

}  // namespace

void Touch::frame() {
    // After a swap attempt WaitToBack sets isMove, which blocks selection until the 0.2 s in
    // clicktime run out; the time is then refilled for the next swap.
    if (isMove) {
        if (clicktime > 0) clicktime -= world().time().deltaTime;
        if (clicktime <= 0) {
            clicktime = 0.2f;
            isMove = false;
        }
    }
    PlaySession& s = session();
    if (!s.Editor.down && !isMove) selectAndSwap();
    const engine::Input& in = world().input();
    // A classic game out of moves is not lost until its banner has been shown, so the extra flag
    // blocks pausing during that moment.
    const bool over = s.phase.over() || endingWithoutMoves_;
    if (in.pointerDown) {
        const engine::GameObject* hit = CheckTouch(in.pointer);
        if (hit && hit == pausebutton.get() && !s.phase.isPause() && !over) {
            // The phase changes at once, while the panel opens only after the pressed button
            // picture has been shown.
            s.phase.askPause();
            start("pause button", waittodopause(1, 0));
        }
    }
    // The keys are asked for last, so a press made while paused is left to PauseUI::frame, which
    // resumes the game.
    if (!s.phase.isPause() && !over && (world().takeBackPress() || world().takePauseKey())) openPauseAtOnce();
    SupposterTimeCountdown();
}

bool Touch::isJewelObject(const engine::GameObject* o) {
    return o && o->name().find("Jewel") != std::string::npos && o->get<Jewel>();
}

// A press selects a piece and sets ishold; from then on the first other piece found under the
// pointer is the swap partner. No release is looked for, so a drag and two separate taps both
// work.
void Touch::selectAndSwap() {
    const engine::Input& in = world().input();
    if (in.pointerDown && !ishold) {
        if (!JewelSelected) {
            Pointer = CheckTouch(in.pointer);
            if (isJewelObject(Pointer.get())) {
                Jewel* j = jewelOf(Pointer.get());
                // A piece that is moving or being destroyed cannot be selected.
                if (!j->isMove && !j->isDestroy) {
                    JewelSelected = j;
                    addSelectEffect(j);
                    Pointer = nullptr;
                    ishold = true;
                }
            }
            isCheck = false;
        }
    }
    if (!ishold) return;
    // Restarted every frame while a piece is held, so no hint appears in the middle of a choice.
    session().Touch.supportTime = TouchState::kHintDelay;
    removeSupportEffect(SupportObj);
    ObjPointer = CheckTouch(in.pointer);
    // Over empty space or the selected piece itself, the selection simply waits for a later frame.
    if (!isJewelObject(ObjPointer.get()) || jewelOf(ObjPointer.get()) == JewelSelected.get() || isCheck)
        return;
    isCheck = true;
    JewelMatch = jewelOf(ObjPointer.get());
    if (DistanceCheck(JewelSelected.get(), JewelMatch.get())) {
        WaitToBack(JewelSelected.get(), JewelMatch.get());
    } else {
        // A partner out of reach cancels the selection instead of becoming the new one; the player
        // has to press again.
        RemoveSelectEffect(JewelSelected.get());
        JewelSelected = nullptr;
        JewelMatch = nullptr;
        ishold = false;
        isCheck = false;
    }
    ishold = false;
}

void Touch::openPauseAtOnce() {
    session().phase.askPause();
    if (PauseUI) PauseUI->setActive(true);
    world().setTimeScale(0);
}

engine::GameObject* Touch::CheckTouch(engine::Vec2 mouseposition) const {
    return world().hitTest(world().screenToWorld(mouseposition));
}

void Touch::addSelectEffect(Jewel* obj) {
    if (!obj) return;
    Cell* cell = CellScript::cellAt(session(), obj->PosMap.x, obj->PosMap.y);
    if (!cell) return;
    engine::GameObject* frame = world().instantiate(vienxanh, &cell->gameObject(), engine::Vec3{0, 0, -1.1f});
    if (frame) frame->setName(kSelectionFrame);
    selectionFrame_ = frame;
}

// The frame stays on the cell it was drawn on, wherever the piece has gone since.
void Touch::RemoveSelectEffect(Jewel* /*obj*/) {
    world().destroy(selectionFrame_.get());
    selectionFrame_ = nullptr;
}

// Emptying the slots also lets Supposter search again, since it keeps a pair as long as the first
// slot is filled.
void Touch::removeSupportEffect(std::array<engine::Ref<Jewel>, 2>& obj) {
    for (auto& slot : obj) {
        if (slot) slot->setState(render_state::kIdle);
        slot = nullptr;
    }
    if (hintMarker && hintMarker->shown()) hintMarker->hide();
}

bool Touch::DistanceCheck(const Jewel* obj1, const Jewel* obj2) {
    if (!obj1 || !obj2) return false;
    const engine::Vec3 a = obj1->gameObject().localPosition(), b = obj2->gameObject().localPosition();
    const float dx = std::fabs(a.x - b.x), dy = std::fabs(a.y - b.y);
    // For pieces resting on whole cells this leaves the four direct neighbours: (2,3) and (3,3)
    // differ by 1 and 0 and pass, (3,4) gives 1 - 1 = 0 and fails, and (4,3) fails at 2.
    return dx < 2.0f && dy < 2.0f && dx - dy != 0;
}

void Touch::WaitToBack(Jewel* obj1, Jewel* obj2) {
    RemoveSelectEffect(obj1);
    // Puts off the next move search, so it does not run while the swap is still playing out.
    session().Touch.supportTimeRp = TouchState::kSearchDelay;
    isMove = true;
    switch (rules::judgeSwap(session().board, obj1->PosMap, obj2->PosMap)) {
        case rules::SwapVerdict::Sweep:
            // Only swaps that take effect are counted, here and under Stands; SwapGuide ends at
            // the first one, so a bounced swap leaves it in place.
            ++session().Touch.swaps;
            // The sweep is given the partner of the colour bomb, whichever of the two was selected
            // first.
            start("colour sweep",
                  Editor::DestroyAllType(world(), obj1->type == rules::kColourBomb ? obj2 : obj1));
            JewelSwap(obj1, obj2);
            obj1->Destroying();
            obj2->Destroying();
            break;
        case rules::SwapVerdict::Bounces:
            // Only the animation plays; the grid, the board and both PosMap values stay as they
            // were.
            obj1->PlayMoveAnimation(obj2->PosMap);
            obj2->PlayMoveAnimation(obj1->PosMap);
            Sound::unSwap(world());
            break;
        case rules::SwapVerdict::Stands:
            ++session().Touch.swaps;
            // Comes first so that JewelProcessing runs with both pieces already recorded in their
            // new cells.
            ListSwap(obj1, obj2);
            obj1->JewelProcessing();
            obj2->JewelProcessing();
            JewelSwap(obj1, obj2);
            break;
    }
    ishold = false;
    JewelSelected = nullptr;
    JewelMatch = nullptr;
}

// Gives each piece the other's whole-cell coordinates. All four are read before any is written,
// and truncation drops the fraction of a piece caught between cells: 3.4 becomes 3.
void Touch::JewelSwap(Jewel* obj1, Jewel* obj2) {
    const engine::Vec3 a = obj1->gameObject().localPosition(), b = obj2->gameObject().localPosition();
    postmp = std::trunc(a.x);
    postmp1 = std::trunc(b.x);
    postmp3 = std::trunc(a.y);
    postmp4 = std::trunc(b.y);
    obj1->X = postmp1;
    obj2->X = postmp;
    obj1->Y = postmp4;
    obj2->Y = postmp3;
}

// A piece's place is recorded in JewelList, in the rules board and in its own PosMap; all three
// must change together. Both positions are copied first because PosMap is overwritten at the end.
void Touch::ListSwap(Jewel* obj1, Jewel* obj2) {
    const rules::GridPos a = obj1->PosMap, b = obj2->PosMap;
    PlaySession& s = session();
    auto& grid = s.JewelSpawn.JewelList;
    grid[std::size_t(a.x)][std::size_t(a.y)] = obj2;
    grid[std::size_t(b.x)][std::size_t(b.y)] = obj1;
    std::swap(s.board.at(a.x, a.y), s.board.at(b.x, b.y));
    obj1->PosMap = b;
    obj2->PosMap = a;
}

engine::Sequence Touch::waittodopause(int sprite, int sprite1) {
    Sound::click(world());
    auto setPauseSprite = [this](int i) {
        // An index outside the picture list leaves the button as it is.
        if (!pausebutton || i < 0 || i >= static_cast<int>(pausesprite.size())) return;
        if (auto* r = pausebutton->get<engine::SpriteRenderer>()) r->setSprite(pausesprite[std::size_t(i)]);
    };
    setPauseSprite(sprite);
    co_await engine::seconds(0.15);
    setPauseSprite(sprite1);
    if (PauseUI) PauseUI->setActive(true);
    world().setTimeScale(0);
}

// Two timers run, both only while play is live: supportTimeRp delays the search for a move, and
// supportTime delays showing the pair it found.
void Touch::SupposterTimeCountdown() {
    PlaySession& s = session();
    const float dt = world().time().deltaTime;
    const bool live = s.phase.isRun();
    if (live && s.Touch.supportTimeRp <= 0 && s.JewelSpawn.spawnStart) {
        Supposter();
    } else if (live) {
        s.Touch.supportTimeRp -= dt;
    }
    if (s.Touch.supportTime > 0 && live) {
        // Rearms the hint, so it is shown once each time the delay runs out and not again on every
        // later frame.
        isSP = false;
        s.Touch.supportTime -= dt;
        return;
    }
    if (!isSP && live) {
        isSP = true;
        for (auto& slot : SupportObj) {
            if (slot) slot->setState(render_state::kHint);
        }
        // The marker runs from the second piece to the first, the same order SwapGuide uses.
        if (hintMarker && SupportObj[0] && SupportObj[1])
            hintMarker->show(SupportObj[1].get(), SupportObj[0].get());
    }
}

void Touch::Supposter() {
    if (SupportObj[0]) return;
    PlaySession& s = session();
    const Supporter::Pair pair = sp.MoveSupportObject(s.board);
    // An x of -1 in the first position means that the finder knows no move.
    if (pair[0].x != -1) {
        SupportObj = {s.JewelSpawn.at(pair[0].x, pair[0].y), s.JewelSpawn.at(pair[1].x, pair[1].y)};
        return;
    }
    SupportObj = {};
    // A map level gets its board rebuilt and goes on; a classic game ends here.
    if (s.mapMode()) {
        start("no move", waitnomove());
        s.Touch.supportTimeRp = TouchState::kSearchAfterRebuild;
        return;
    }
    start("no move left", noMoveLeft());
}

// The game ends at once, as far as play goes: no clock, no hint, no swap. The banner says why before the
// lose dialog covers the board.
engine::Sequence Touch::noMoveLeft() {
    RemoveSelectEffect(JewelSelected.get());
    PlaySession& s = session();
    s.phase.runOutOfMoves();
    // The hold lives as long as this sequence, so selectAndSwap stays blocked through the banner
    // and until the lose dialog has been opened.
    const BoardLock::Hold busy = s.Editor.down.hold();
    endingWithoutMoves_ = true;
    if (engine::GameObject* banner = world().instantiate(nomove)) world().destroyAfter(banner, kNoMoveMoment);
    co_await engine::seconds(kNoMoveMoment);
    s.phase.lose();
    if (LoseUI) LoseUI->setActive(true);
    if (PlayingUI) PlayingUI->setActive(false);
    Sound::fail(world());
}

engine::Sequence Touch::waitnomove() {
    RemoveSelectEffect(JewelSelected.get());
    PlaySession& s = session();
    // Covers the 2.5 s banner and the 1 s after the rebuild, so no piece can be selected for 3.5 s
    // in all.
    const BoardLock::Hold busy = s.Editor.down.hold();
    s.phase.beginReshuffle();
    if (engine::GameObject* banner = world().instantiate(nomove)) world().destroyAfter(banner, 2.5);
    co_await engine::seconds(2.5);
    if (spawner) spawner->Respawning();
    // Counted only after the respawn call, once the banner's time is over.
    ++s.JewelSpawn.reshuffles;
    co_await engine::seconds(1.0);
    s.phase.endReshuffle();
}

}  // namespace Brisella::Scripts
