// A piece on the board: travels, falls, checks its cell for runs, clears itself and fires its power-up.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "rules/board.hpp"
#include "state/PlaySession.hpp"

class Jewel final : public engine::Behaviour {
public:
    rules::GridPos PosMap;
    rules::PosList listX;
    rules::PosList listY;
    int type = 0;
    float X = -1;
    float Y = -1;
    float baseY = -1;
    bool isDestroy = false;
    int PowerUp = 0;
    bool isMove = false;
    float droptime = 0.45f;
    float BonusTime = 22.0f;
    std::vector<engine::Template> effect;
    engine::Template Number;
    std::vector<engine::Sprite> NumberSprite;
    bool isSound = false;

    void frame() override;

    void MoveToX(float x);
    void MoveToY(float y);
    void MoveToStart();
    engine::Sequence JewelProcess();
    void JewelProcessing();
    void CallDestroy(rules::GridPos UnDestroyPosition);
    void DoPowerUp(int pow);
    engine::Sequence destroy();
    void Destroying();
    void PowerProcess(int power);
    engine::Sequence MoveAnimation(rules::GridPos posmap2);
    void PlayMoveAnimation(rules::GridPos posmap2);
    bool WinChecker() const;
    // Moves the piece down its column to row t of the grid; it falls there frame by frame.
    void moveTo(int t);
    // Scores the piece's clear, shows its number at a world point and calls the bonuses it earns.
    void scoreClear(engine::Vec2 at);

    // The visual child "Render" and its animator parameter "state".
    engine::GameObject* render() const { return gameObject().findChild("Render"); }
    void setState(int state);
    void setTouch(bool on);
    // A match check or a clear of this piece is running.
    bool busy() const { return busy_ > 0; }

private:
    // Held by a match check or a clear for as long as it runs; once the piece is gone, its count no
    // longer matters, and its memory may be gone before the sequence is.
    class BusyScope {
    public:
        explicit BusyScope(Jewel& piece) : piece_(piece), alive_(piece.gameObject().aliveToken()) {
            ++piece_.busy_;
        }
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
        ~BusyScope() {
            if (!alive_.expired()) --piece_.busy_;
        }

    private:
        Jewel& piece_;
        std::weak_ptr<const bool> alive_;
    };

    PlaySession& session() const;
    // One frame of swap travel along x (axis 0) or y (axis 1); target is X or Y, cleared on arrival.
    void travel(float t, float& target, int axis);
    void starCheck();
    rules::GridPos checked_ = rules::kNoPos;  // the cell of the last match check
    // Found once: a falling jewel switches it off every frame. Components stay as long as their object.
    engine::TouchArea* touch_ = nullptr;
    int busy_ = 0;
};
