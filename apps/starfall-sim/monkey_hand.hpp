// The monkey's finger: random gestures weighted towards what the screen offers, and the known way back to
// a playable screen.
#pragma once

#include <cstdint>
#include <deque>
#include <random>

#include "app/app_shell.hpp"
#include "headless/headless.hpp"
#include "monkey_checks.hpp"

namespace sim::monkey {

struct Gestures {
    std::uint64_t taps = 0, swaps = 0, swipes = 0, anywhere = 0, backs = 0, waits = 0;
};

class Hand {
public:
    explicit Hand(std::uint64_t seed) : random_(seed) {}

    // Calm: presses are few and far between, so that a level can run its course under the autoplayer.
    // Frantic: swaps come while the last ones still fall and clear.
    enum class Mood { Calm, Normal, Frantic };
    // Gives the next frame's input: a step of the gesture under way, or the start of a new one.
    void act(headless::Headless& h, const app::AppShell& shell, Mood mood);
    // One step on the known way back: answer or close the window on top, take a dialog's way out, or wait.
    void recover(headless::Headless& h, const app::AppShell& shell);
    // Forgets the gesture under way, letting go of the screen if it holds it.
    void letGo();
    // Forgets everything, as when the game starts again on a new screen.
    void reset() {
        steps_.clear();
        held_ = false;
    }
    // A fair coin, and a whole number from 0 to n - 1, from the monkey's own stream.
    bool coin(double p) { return std::bernoulli_distribution(p)(random_); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    Gestures made;

private:
    enum class Kind { Wait, Press, Move, Release, Back };
    struct Step {
        int wait;  // frames before it
        Kind kind;
        engine::Vec2 at{};
    };
    void plan(engine::World& world, const Screen& screen, Mood mood);
    void tap(engine::Vec2 at, int hold);
    void drag(engine::Vec2 from, engine::Vec2 to, int moves);
    void swap(engine::World& world, const Screen& screen);
    void push(int wait, Kind kind, engine::Vec2 at = {}) { steps_.push_back({wait, kind, at}); }

    std::mt19937_64 random_;
    std::deque<Step> steps_;
    bool held_ = false;
};

}  // namespace sim::monkey
