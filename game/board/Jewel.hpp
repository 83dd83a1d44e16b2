// A piece on the board: travels, falls, checks its cell for runs, clears itself and fires its power-up.
#pragma once

#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"
#include "rules/board.hpp"
#include "state/PlaySession.hpp"

class Jewel;

// One of a piece's facts (`rules::Piece`), kept where the piece is: in its cell of the session's board
// while the grid holds it there, so the rules read the board without asking the pieces; in the piece
// itself before it is placed and once its clear has taken it off the board.
template <class T, T rules::Piece::*Field>
class PieceFact {
public:
    explicit PieceFact(Jewel& piece) : piece_(piece) {}
    PieceFact(const PieceFact&) = delete;
    PieceFact& operator=(const PieceFact& other) { return *this = T(other); }
    operator T() const;  // NOLINT: reads as the value it stands for
    PieceFact& operator=(T value);

private:
    Jewel& piece_;
};

class Jewel final : public engine::Behaviour {
public:
    rules::GridPos PosMap;
    // The runs through the piece its last match check found, which its clear takes; set with setRuns,
    // which also tells the board whether they cross.
    rules::PosList listX;
    rules::PosList listY;
    PieceFact<int, &rules::Piece::type> type{*this};
    float X = -1;
    float Y = -1;
    float baseY = -1;
    PieceFact<bool, &rules::Piece::leaving> isDestroy{*this};
    PieceFact<int, &rules::Piece::power> PowerUp{*this};
    PieceFact<bool, &rules::Piece::moving> isMove{*this};
    float droptime = 0.45f;
    float BonusTime = 22.0f;
    std::vector<engine::Template> effect;
    engine::Template Number;
    std::vector<engine::Sprite> NumberSprite;
    bool isSound = false;

    void frame() override;
    void destroyed() override;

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
    // Follows the board's fall of the piece down its column to row t: the grid holds it there, and it
    // falls there frame by frame.
    void moveTo(int t);
    // Scores the piece's clear, shows its number at a world point and calls the bonuses it earns.
    void scoreClear(engine::Vec2 at);

    // The visual child "Render" and its animator parameter "state".
    engine::GameObject* render() const { return gameObject().findChild("Render"); }
    void setState(int state);
    void setTouch(bool on);
    // Puts the piece into the grid at a cell, its facts into the board's cell.
    void enter(rules::GridPos at);
    void setRuns(rules::PosList row, rules::PosList column);
    // Where the piece's facts are now: its cell of the board, or the piece's own while off the board.
    rules::Piece& facts();
    const rules::Piece& facts() const;

private:
    PlaySession& session() const;
    // One frame of swap travel along x (axis 0) or y (axis 1); target is X or Y, cleared on arrival.
    void travel(float t, float& target, int axis);
    void starCheck();
    rules::GridPos checked_ = rules::kNoPos;  // the cell of the last match check
    // Found once: a falling jewel switches it off every frame. Components stay as long as their object.
    engine::TouchArea* touch_ = nullptr;
    // Held from the moment the piece's clear takes it off the board until the piece is gone.
    BoardLock::Hold leaving_;
    // The facts of a piece the grid does not hold; a piece is made as colour 0 until it is given its own.
    rules::Piece loose_{.type = 0};
    mutable PlaySession* session_ = nullptr;  // the world's session outlives every piece
};

template <class T, T rules::Piece::*Field>
PieceFact<T, Field>::operator T() const {
    return piece_.facts().*Field;
}

template <class T, T rules::Piece::*Field>
PieceFact<T, Field>& PieceFact<T, Field>::operator=(T value) {
    piece_.facts().*Field = value;
    return *this;
}
