// The piece lifecycle: swap travel and falling per frame, the match check, the clear and the bump.
#include "board/Jewel.hpp"

#include <cmath>

#include "board/CellScript.hpp"
#include "presentation/Effect.hpp"
#include "presentation/Render.hpp"
#include "presentation/Sound.hpp"
#include "rules/JewelController.hpp"
#include "rules/clear_plan.hpp"
#include "rules/gravity.hpp"
#include "rules/score.hpp"
#include "rules/specials.hpp"

using Brisella::Scripts::JewelController;
using Brisella::Scripts::Music::Sound;

namespace {

// Moves a piece, checks it for runs and clears it. frame() travels toward whichever of X, Y and
// baseY is not -1, and the end of a fall starts the match check. That check gathers the runs
// through the piece and starts destroy() on those to be cleared, which scores, fires the power-up
// and reaches neighbouring cells through the session's callbacks. Checks and clears run as
// sequences that hold inFlight, so the session can tell that pieces are still busy.
constexpr float kSwapSpeed = 8.0f;
constexpr float kFallSpeed = 10.0f;
// How near a swap must come to end on its target. At 60 frames a second a step is 8 / 60 = 0.13,
// less than the 0.3 between the two edges of this range, so the piece does not jump across it. A
// longer step that does is turned back in the next frame.
constexpr float kSnap = 0.15f;

}  // namespace

PlaySession& Jewel::session() const {
    if (!session_) session_ = &playSession(world());
    return *session_;
}

// The board's entry belongs to this piece only while JewelSpawn names it at PosMap. Once cleared
// or replaced it uses loose_, so it cannot change the facts of whatever took its square.
rules::Piece& Jewel::facts() {
    if (rules::inBoard(PosMap.x, PosMap.y)) {
        PlaySession& s = session();
        if (s.JewelSpawn.at(PosMap.x, PosMap.y) == this) return s.board.at(PosMap.x, PosMap.y);
    }
    return loose_;
}

// Reading a fact changes nothing; the board's cell is found the same way.
const rules::Piece& Jewel::facts() const { return const_cast<Jewel&>(*this).facts(); }

void Jewel::enter(rules::GridPos at) {
    PlaySession& s = session();
    // Copied before the slot and PosMap change, because facts() would then return what the new
    // square held before. The square it came from is left as it is.
    const rules::Piece mine = facts();
    s.JewelSpawn.JewelList[std::size_t(at.x)][std::size_t(at.y)] = this;
    PosMap = at;
    s.board.at(at.x, at.y) = mine;
    loose_ = {};
}

void Jewel::setRuns(rules::PosList row, rules::PosList column) {
    listX = std::move(row);
    listY = std::move(column);
    facts().crossing = !listX.empty() && !listY.empty();
}

void Jewel::destroyed() { leaving_.release(); }

void Jewel::frame() {
    // The fall goes first: it resets Y, which cancels an up or down swap still under way. A
    // sideways swap goes on beside it.
    if (baseY != -1) MoveToStart();
    if (X != -1 && X != gameObject().localPosition().x) MoveToX(X);
    if (Y != -1 && Y != gameObject().localPosition().y) MoveToY(Y);
}

void Jewel::MoveToX(float t) { travel(t, X, 0); }

void Jewel::MoveToY(float t) { travel(t, Y, 1); }

void Jewel::travel(float t, float& target, int axis) {
    isMove = true;
    engine::Vec3 p = gameObject().localPosition();
    float& at = axis == 0 ? p.x : p.y;
    if (std::fabs(t - at) <= kSnap) {
        at = t;
        gameObject().setLocalPosition(p);
        isMove = baseY != -1;  // a piece made to fall on its way keeps moving
        target = -1;
        setTouch(true);
        starCheck();
        return;
    }
    setTouch(false);
    const float step = kSwapSpeed * world().time().smoothDeltaTime;
    at += at > t ? -step : step;
    gameObject().setLocalPosition(p);
}

void Jewel::MoveToStart() {
    PlaySession& s = session();
    s.Touch.holdBack();
    isMove = true;
    Y = -1;
    engine::Vec3 p = gameObject().localPosition();
    // The second test ends the fall when a step passes the target: from 3.2 toward 3, a step of
    // 0.3 gives 2.9, and the next frame sets the piece to 3.
    if (std::fabs(baseY - p.y) > kSnap && baseY < p.y) {
        setTouch(false);
        p.y -= kFallSpeed * world().time().smoothDeltaTime;
        gameObject().setLocalPosition(p);
        return;
    }
    p.y = baseY;
    gameObject().setLocalPosition(p);
    baseY = -1;
    isMove = false;
    // A piece under a lock is not checked on landing; breakOverlay starts its check when the lock
    // breaks.
    if (!rules::isLocked(s.board.codes[std::size_t(PosMap.x)][std::size_t(PosMap.y)])) JewelProcessing();
    starCheck();
    setState(render_state::kLanded);
    setTouch(true);
}

void Jewel::starCheck() {
    if (type == rules::kStar && WinChecker()) emit(session().signals.starLanded);
}

bool Jewel::WinChecker() const {
    const int lowest = rules::lowestCell(session().board, PosMap.x);
    // Rounded because travel leaves fractions: a height of 0.1 counts as row 0.
    return static_cast<int>(std::lround(gameObject().localPosition().y)) == lowest;
}

engine::Sequence Jewel::JewelProcess() {
    const BoardLock::Hold busy = session().JewelSpawn.inFlight.hold();
    co_await engine::nextFrame();
    // Read after the wait, since moveTo may have changed PosMap in the meantime. checked_ keeps
    // this square for the steps that follow.
    const int x = PosMap.x, y = PosMap.y;
    checked_ = rules::pos(x, y);
    {
        const rules::Board& b = session().board;
        setRuns(JewelController::RowChecker(b, type, x, y), JewelController::ColumnChecker(b, type, x, y));
    }
    // The sum picks the outcome: 3 is a plain clear, 4 makes a bomb, 5 or more a colour bomb, and
    // less does nothing. A row list of 4 with an empty column list gives 4.
    const std::size_t n = listX.size() + listY.size();
    if (n == 3) {
        CallDestroy(rules::kNoPos);
    } else if (n == 4) {
        const rules::GridPos p = rules::powerUp1(session().board, listX, listY);
        if (p != checked_) {
            CallDestroy(p);
        } else {
            // Saved before the clear, so the choice below rests on the power held when the match
            // was found. A piece that already had one is cleared, which fires that power, instead
            // of being given a bomb.
            const int old = PowerUp;
            CallDestroy(p);
            if (old == rules::kNoPower) {
                PowerUp = rules::kBomb;
                Effect::SpawnEnchan(world(), effect.at(0), gameObject());
            } else {
                Destroying();
            }
        }
    } else if (n >= 5) {
        const rules::GridPos p = rules::PowerUpType(session().board, listX, listY);
        if (p == checked_) {
            CallDestroy(p);
            if (auto* r = render()) {
                if (auto* sprite = r->get<engine::SpriteRenderer>()) sprite->setVisible(false);
            }
            PowerUp = rules::kColourBomb;
            // Set after CallDestroy, which plans with type and skips pieces of any other type;
            // changed sooner, it would no longer match the run.
            type = rules::kColourBomb;
            Effect::SpawnType9(world(), effect.at(1), gameObject());
            emit(session().Editor.LightingRandomPoint);
        } else {
            Destroying();
        }
    }
}

void Jewel::JewelProcessing() { start("match check", JewelProcess()); }

void Jewel::CallDestroy(rules::GridPos U) {
    const PlaySession& s = session();
    const rules::ClearPlan plan = rules::planClear(s.board, type, checked_, listX, listY, U);
    // One piece of the plan is marked to sound, so a run of three does not play the clear sound
    // three times.
    if (Jewel* first = s.JewelSpawn.at(plan.chime.x, plan.chime.y)) first->isSound = true;
    // Each step is taken on the board as it is by then: an upgrade's lightning may already have taken a
    // piece the plan comes to later.
    for (const rules::ClearStep& step : plan.steps) {
        Jewel* P = s.JewelSpawn.at(step.at.x, step.at.y);
        if (!P || P->isDestroy || P->type != type) continue;
        if (step.upgrade) {
            P->DoPowerUp(1);
        } else {
            P->Destroying();
        }
    }
}

void Jewel::DoPowerUp(int pow) {
    if (pow != 1 || PowerUp != rules::kNoPower) return;
    PowerUp = rules::kBomb;
    Effect::SpawnEnchan(world(), effect.at(0), gameObject());
    emit(session().Editor.LightingRandomPoint);
    // An upgraded piece stays on the board and does not go through destroy() in this match, so its
    // cell loses a layer here.
    if (Cell* c = CellScript::cellAt(session(), PosMap.x, PosMap.y)) c->playAnimation();
}

engine::Sequence Jewel::destroy() {
    const BoardLock::Hold busy = session().JewelSpawn.inFlight.hold();
    PlaySession& s = session();
    s.Touch.holdBack();
    // A second clear of a piece already leaving would score and fire its power-up twice.
    if (type >= rules::kStar || isDestroy) co_return;
    setTouch(false);
    s.Process.DropTimer = droptime;
    const int x = PosMap.x, y = PosMap.y;
    if (s.JewelSpawn.at(x, y) == this) {
        // The facts are saved before the slot is emptied, because facts() turns to loose_ as soon
        // as JewelSpawn no longer names this piece.
        loose_ = facts();
        s.board.at(x, y) = {};
        s.JewelSpawn.JewelList[std::size_t(x)][std::size_t(y)] = nullptr;
    }
    isDestroy = true;
    // busy ends with this sequence, but the object stays for another 0.5 seconds. This second hold
    // covers that time and is released in destroyed().
    leaving_ = s.JewelSpawn.inFlight.hold();
    if (Cell* c = CellScript::cellAt(s, x, y)) c->playAnimation();
    co_await engine::seconds(0.2);
    setState(type);
    emit(s.Editor.cellprocess, x, y);
    // Each piece the power hits runs its own destroy() with its own wait, so a bomb set off by
    // another bomb goes off 0.2 seconds after it.
    PowerProcess(PowerUp);
    const engine::Vec3 w = gameObject().worldPosition();
    scoreClear({w.x, w.y});
    if (isSound) Sound::jewelclr(world());
    world().destroyAfter(&gameObject(), 0.5);
}

void Jewel::scoreClear(engine::Vec2 at) {
    PlaySession& s = session();
    s.EffectTimer.isResetCombo = false;
    const rules::ClearScore r = rules::scoreClear(
        {s.EffectTimer.Combo, s.Effect.bonusLighting, s.Effect.SetCount}, s.phase.over(), !s.mapMode());
    Effect::SpawnNumber(world(), at, Number, NumberSprite, r.step, 0.5f);
    // Uses the combo from before this clear, so it has to come ahead of the write below. Step 2
    // signals at a combo of exactly 6, not at 5 or 7.
    if (r.step > 0 && s.EffectTimer.Combo == 3 * r.step) emit(s.signals.cascadeStep, r.step);
    s.MapLoader.score += r.points;
    if (!s.mapMode()) emit(s.signals.classicProgress, r.classicPoints);
    emit(s.signals.scoreChanged);
    // The counters are stored before the bonuses are sent, since their lightning can start further
    // clears that score from the same counters.
    s.EffectTimer.Combo = r.after.Combo;
    s.Effect.bonusLighting = r.after.bonusLighting;
    s.Effect.SetCount = r.after.SetCount;
    if (r.strike) emit(s.Editor.LightingRandomPoint);
    if (r.lineBonus) emit(s.Editor.addLighting);
}

// Returns without waiting for the score and the power-up, which come 0.2 seconds into the
// sequence.
void Jewel::Destroying() { start("clear", destroy()); }

void Jewel::PowerProcess(int power) {
    // The pictures are placed by world position, while the board operations take the grid square
    // in PosMap.
    const engine::Vec3 w = gameObject().worldPosition();
    switch (power) {
        case rules::kBomb:
            Effect::SpawnBoom(world(), {w.x, w.y}, effect.at(2), 0.5f);
            emit(session().Editor.DestroyAround, PosMap);
            break;
        case rules::kRowLightning:
            Effect::RowLighting(world(), w.y, effect.at(3));
            emit(session().Editor.RowLighting, PosMap);
            break;
        case rules::kColumnLightning:
            Effect::ColumnLighting(world(), w.x, effect.at(4));
            emit(session().Editor.ColumnLighting, PosMap);
            break;
        case rules::kClock: emit(session().signals.clockPieceCleared, BonusTime); break;
        default: break;
    }
}

engine::Sequence Jewel::MoveAnimation(rules::GridPos posmap2) {
    int state = render_state::kIdle;
    // Sideways is tested first: a bump from (2, 3) toward (3, 4) shows as right. The piece's own
    // square gives the idle state.
    if (posmap2.x > PosMap.x) {
        state = render_state::kBumpRight;
    } else if (posmap2.x < PosMap.x) {
        state = render_state::kBumpLeft;
    } else if (posmap2.y > PosMap.y) {
        state = render_state::kBumpUp;
    } else if (posmap2.y < PosMap.y) {
        state = render_state::kBumpDown;
    }
    setState(state);
    co_await engine::seconds(0.2);
    setState(render_state::kIdle);
}

void Jewel::PlayMoveAnimation(rules::GridPos posmap2) { start("bump", MoveAnimation(posmap2)); }

void Jewel::moveTo(int t) {
    PlaySession& s = session();
    const int x = PosMap.x, y = PosMap.y;
    // The old slot is emptied first, so a t equal to the current y still leaves the piece in its
    // slot. The grid changes at once; the object follows as baseY makes frame() drop it.
    s.JewelSpawn.JewelList[std::size_t(x)][std::size_t(y)] = nullptr;
    s.JewelSpawn.JewelList[std::size_t(x)][std::size_t(t)] = this;
    PosMap = rules::pos(x, t);
    baseY = float(t);
}

void Jewel::setState(int state) {
    if (auto* r = render()) {
        if (auto* anim = r->get<engine::Animator>()) anim->setInteger("state", state);
    }
}

void Jewel::setTouch(bool on) {
    // Looked up until found and then kept, as travel calls this every frame.
    if (!touch_) touch_ = gameObject().get<engine::TouchArea>();
    if (touch_) touch_->on = on;
}
