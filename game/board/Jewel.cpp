// The piece lifecycle: swap travel and falling per frame, the match check, the clear and the bump.
#include "board/Jewel.hpp"

#include <cmath>

#include "board/CellScript.hpp"
#include "board/Editor.hpp"
#include "board/JewelController.hpp"
#include "board/JewelSpawn.hpp"
#include "board/Process.hpp"
#include "play/Menu.hpp"
#include "play/Touch.hpp"
#include "presentation/Effect.hpp"
#include "presentation/Sound.hpp"

namespace {

constexpr float kSwapSpeed = 8.0f;
constexpr float kFallSpeed = 10.0f;
constexpr float kSnap = 0.15f;

}  // namespace

void Jewel::frame() {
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
        isMove = false;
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
    Touch::supportTime = 3.0f;
    Touch::supportTimeRp = 1.5f;
    isMove = true;
    Y = -1;
    engine::Vec3 p = gameObject().localPosition();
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
    if (!board::isLockCode(CellScript::code(board::gx(PosMap), board::gy(PosMap)))) JewelProcessing();
    starCheck();
    setState(103);
    setTouch(true);
}

void Jewel::starCheck() {
    if (type != 99 || !WinChecker()) return;
    if (auto* top = world().find("top")) {
        if (auto* menu = top->get<Menu>()) menu->Win();
    }
}

bool Jewel::WinChecker() const {
    const int x = board::gx(PosMap);
    return static_cast<int>(std::lround(gameObject().localPosition().y)) == Editor::MinCell(x);
}

engine::Sequence Jewel::JewelProcess() {
    co_await engine::nextFrame();
    const int x = board::gx(PosMap), y = board::gy(PosMap);
    checked_ = {float(x), float(y)};
    listX = JewelController::RowChecker(type, y, x);
    listY = JewelController::ColumnChecker(type, x, y);
    const std::size_t n = listX.size() + listY.size();
    if (n == 3) {
        CallDestroy(board::kNoPos, 0);
    } else if (n == 4) {
        const board::GridPos p = Editor::powerUp1(listX, listY);
        if (!board::samePos(p, checked_)) {
            CallDestroy(p, 0);
        } else {
            const int old = PowerUp;
            CallDestroy(p, 0);
            if (old == 0) {
                PowerUp = 1;
                Effect::SpawnEnchan(effect.at(0), this);
            } else {
                Destroying();
            }
        }
    } else if (n >= 5) {
        const board::GridPos p = Editor::PowerUpType(listX, listY);
        if (board::samePos(p, checked_)) {
            CallDestroy(p, 0);
            if (auto* r = render()) {
                if (auto* sprite = r->get<engine::SpriteRenderer>()) sprite->visible = false;
            }
            PowerUp = 9;
            type = 9;
            Effect::SpawnType9(effect.at(1), this);
            Editor::LightingRandomPoint();
        } else {
            Destroying();
        }
    }
}

void Jewel::JewelProcessing() { start("match check", JewelProcess()); }

void Jewel::CallDestroy(board::GridPos U, int /*pow*/) {
    board::PosList L = listX;
    L.push_back(checked_);
    L.insert(L.end(), listY.begin(), listY.end());
    for (std::size_t i = 0; i < L.size(); ++i) {
        const board::GridPos q = L[i];
        Jewel* P = JewelSpawn::at(board::gx(q), board::gy(q));
        if (!board::samePos(q, U)) {
            if (i == 0 && P && P->PowerUp == 0) P->isSound = true;
            if (P && !P->isDestroy && P->type == type) {
                // A piece on a crossing of its own resolves at its own match check.
                if (!(P->listX.empty() || P->listY.empty())) continue;
                P->Destroying();
            }
        } else if (P && !P->isDestroy && P->type == type) {
            P->DoPowerUp(1);
        }
    }
}

void Jewel::DoPowerUp(int pow) {
    if (pow != 1 || PowerUp != 0) return;
    PowerUp = 1;
    Effect::SpawnEnchan(effect.at(0), this);
    Editor::LightingRandomPoint();
    if (Cell* c = CellScript::cellAt(board::gx(PosMap), board::gy(PosMap))) c->playAnimation();
}

engine::Sequence Jewel::destroy() {
    Touch::supportTime = 3.0f;
    Touch::supportTimeRp = 1.5f;
    // A second clear of a piece already leaving would score and fire its power-up twice.
    if (type >= 99 || isDestroy) co_return;
    setTouch(false);
    Process::DropTimer = droptime;
    const int x = board::gx(PosMap), y = board::gy(PosMap);
    if (JewelSpawn::at(x, y) == this) JewelSpawn::JewelList[std::size_t(x)][std::size_t(y)] = nullptr;
    isDestroy = true;
    if (Cell* c = CellScript::cellAt(x, y)) c->playAnimation();
    co_await engine::seconds(0.2);
    setState(type);
    Editor::cellprocess(x, y);
    PowerProcess(PowerUp);
    const engine::Vec3 w = gameObject().worldPosition();
    Effect::SpawnNumber({w.x, w.y}, Number, NumberSprite, 0.5f);
    if (isSound) Sound::jewelclr();
    world().destroyAfter(&gameObject(), 0.5);
}

void Jewel::Destroying() { start("clear", destroy()); }

void Jewel::PowerProcess(int power) {
    const engine::Vec3 w = gameObject().worldPosition();
    switch (power) {
        case 1:
            Effect::SpawnBoom({w.x, w.y}, effect.at(2), 0.5f);
            Editor::DestroyAround(PosMap);
            break;
        case 2:
            Effect::RowLighting(w.y, effect.at(3));
            Editor::RowLighting(PosMap);
            break;
        case 3:
            Effect::ColumnLighting(w.x, effect.at(4));
            Editor::ColumnLighting(PosMap);
            break;
        case 4:
            if (auto* top = world().find("top")) {
                if (auto* menu = top->get<Menu>()) menu->timeinc(BonusTime);
            }
            break;
        default: break;
    }
}

engine::Sequence Jewel::MoveAnimation(board::GridPos posmap2) {
    int state = 100;
    if (posmap2.x > PosMap.x) {
        state = 13;
    } else if (posmap2.x < PosMap.x) {
        state = 12;
    } else if (posmap2.y > PosMap.y) {
        state = 10;
    } else if (posmap2.y < PosMap.y) {
        state = 11;
    }
    setState(state);
    co_await engine::seconds(0.2);
    setState(100);
}

void Jewel::PlayMoveAnimation(board::GridPos posmap2) { start("bump", MoveAnimation(posmap2)); }

void Jewel::drop() {
    const int x = board::gx(PosMap), y = board::gy(PosMap);
    const int t = PosChecker(x, y);
    if (t == -1 || t == y) return;
    isMove = true;
    JewelSpawn::JewelList[std::size_t(x)][std::size_t(y)] = nullptr;
    JewelSpawn::JewelList[std::size_t(x)][std::size_t(t)] = this;
    PosMap = {float(x), float(t)};
    baseY = float(t);
}

void Jewel::JewelDrop() { drop(); }

int Jewel::PosChecker(int x, int y) const {
    if (board::isLockCode(CellScript::code(x, y))) return -1;
    int result = y;
    for (int r = y - 1; r >= 0; --r) {
        const int c = CellScript::code(x, r);
        if (board::isLockCode(c)) break;
        if (!JewelSpawn::at(x, r) && c >= 1) result = r;
    }
    return result;
}

void Jewel::playSound() {
    if (PowerUp == 1) {
        Sound::boom();
    } else if (PowerUp == 2 || PowerUp == 3) {
        Sound::elec();
    }
}

void Jewel::setState(int state) {
    if (auto* r = render()) {
        if (auto* anim = r->get<engine::Animator>()) anim->setInteger("state", state);
    }
}

void Jewel::setTouch(bool on) {
    if (auto* area = gameObject().get<engine::TouchArea>()) area->on = on;
}
