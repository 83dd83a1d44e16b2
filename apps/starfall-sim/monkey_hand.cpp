// Gestures are planned as steps one frame apart or more, so a press, its drag and its release reach the
// game in separate frames, as a finger's do.
#include "monkey_hand.hpp"

#include <cmath>

#include "board/Jewel.hpp"
#include "navigation/MainMenu.hpp"
#include "play/LoseUI.hpp"
#include "play/WinUI.hpp"
#include "rules/swaps.hpp"
#include "state/PlaySession.hpp"
#include "state/ProcessWide.hpp"

namespace sim::monkey {
namespace {

// Frames the way back leaves the game after each of its presses, for panels to ease in and scenes to load.
constexpr int kRecoveryPause = 30;

// Used by recover, whose survey asks for no targets and so has no ready screen positions.
engine::Vec2 screenOf(engine::World& world, const engine::GameObject& o) {
    const engine::Vec3 p = o.worldPosition();
    return world.worldToScreen({p.x, p.y});
}

bool neighbours(const Jewel& a, const Jewel& b) {
    const int dx = std::abs(a.PosMap.x - b.PosMap.x);
    const int dy = std::abs(a.PosMap.y - b.PosMap.y);
    // A sum of exactly 1 leaves out diagonals and a piece paired with itself: 2,3 and 2,4 give 1,
    // 2,3 and 3,4 give 2, and equal cells give 0.
    return dx + dy == 1;
}

}  // namespace

// The hold is counted down by act before the release acts, so a hold of 1 releases two frames
// after the press.
void Hand::tap(engine::Vec2 at, int hold) {
    push(0, Kind::Press, at);
    push(hold, Kind::Release);
}

void Hand::drag(engine::Vec2 from, engine::Vec2 to, int moves) {
    push(0, Kind::Press, from);
    for (int i = 1; i <= moves; ++i) {
        // The last move has t = 1 and so ends on the target: three moves from x 100 to 190 pass
        // 130, 160 and 190.
        const float t = float(i) / float(moves);
        push(1, Kind::Move, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    push(1 + below(4), Kind::Release);
}

// Half the time a swap the rules let stand, so that levels are played, not only poked at.
void Hand::swap(engine::World& world, const Screen& screen) {
    const auto& jewels = screen.jewels;
    // Picked up front as the fallback to tap if no pair is found. The list must not be empty,
    // which plan ensures by giving swaps a weight of 0 then.
    const Screen::Target* from = &jewels[std::size_t(below(int(jewels.size())))];
    const Screen::Target* to = nullptr;
    const bool wantsRun = coin(0.5);
    const rules::Board& live = playSession(world).board;
    // Pairs are drawn blindly, and a board may offer no fitting one, so the tries are limited to
    // 40.
    for (int attempt = 0; attempt < 40 && !to; ++attempt) {
        const auto& a = jewels[std::size_t(below(int(jewels.size())))];
        const auto& b = jewels[std::size_t(below(int(jewels.size())))];
        // The survey puts only objects with a Jewel in this list, so the pointer can be followed
        // unchecked.
        const Jewel& ja = *a.object->get<Jewel>();
        const Jewel& jb = *b.object->get<Jewel>();
        if (!neighbours(ja, jb)) continue;
        if (wantsRun && rules::judgeSwap(live, ja.PosMap, jb.PosMap) == rules::SwapVerdict::Bounces) continue;
        from = &a;
        to = &b;
    }
    ++made.swaps;
    if (!to) {
        tap(from->at, 1 + below(6));
        return;
    }
    // Exercises both ways to swap: dragging one piece onto the other, or tapping them in turn with
    // a pause between.
    if (coin(0.5)) {
        drag(from->at, to->at, 2 + below(6));
    } else {
        tap(from->at, 1 + below(4));
        push(below(20), Kind::Wait);
        tap(to->at, 1 + below(4));
    }
}

// Weights count only relative to their sum. A weight of 0 is never drawn, which keeps the cases
// below from indexing an empty list.
void Hand::plan(engine::World& world, const Screen& screen, Mood mood) {
    const bool onBoard = !screen.jewels.empty();
    const bool home = screen.homeMenu && screen.scene == "HomeScene";
    const bool calm = mood == Mood::Calm && screen.boardLive;
    // Weights of: a button, a swap, anywhere, a swipe, the back key, a wait.
    double weights[] = {
        screen.buttons.empty() ? 0.0 : 40.0, onBoard ? 25.0 : 0.0, 8, 7, home ? 1.0 : 5.0, 15};
    if (calm) {
        weights[0] = screen.buttons.empty() ? 0.0 : 0.4;
        weights[1] = onBoard ? 0.4 : 0.0;
        weights[2] = weights[3] = weights[4] = 0.2;
        // With buttons and pieces on show the calm weights add up to 100, so about 98.6 percent of
        // the draws are waits.
        weights[5] = 98.6;
    } else if (mood == Mood::Frantic && screen.boardLive) {
        weights[0] = screen.buttons.empty() ? 0.0 : 2.0;
        // With a button on show the frantic weights sum to 2 + 70 + 8 + 7 + 5 + 5 = 97, so about
        // 72 percent of the draws are swaps.
        weights[1] = onBoard ? 70.0 : 0.0;
        weights[5] = 5;
    } else if (screen.boardLive) {
        // The pause button is the board's only button: pressed as often as the others, no level would
        // last long enough for its clock to run out.
        weights[0] = screen.buttons.empty() ? 0.0 : 3.0;
        weights[1] = onBoard ? 40.0 : 0.0;
        weights[4] = 1;
    }
    std::discrete_distribution<int> pick(std::begin(weights), std::end(weights));
    const float w = float(world.screenWidth()), h = float(world.screenHeight());
    switch (pick(random_)) {
        case 0: {
            const auto& target = screen.buttons[std::size_t(below(int(screen.buttons.size())))];
            ++made.taps;
            if (coin(0.1)) {
                // Pressed, then slid off before the release.
                drag(target.at, {target.at.x + 90, target.at.y + 60}, 3);
            } else {
                tap(target.at, 1 + below(15));
            }
            break;
        }
        case 1: swap(world, screen); break;
        case 2:
            ++made.anywhere;
            tap({float(below(int(w))), float(below(int(h)))}, 1 + below(10));
            break;
        case 3: {
            ++made.swipes;
            const float y = float(below(int(h)));
            const float x = coin(0.5) ? w * 0.8f : w * 0.2f;
            // Runs to the mirrored side: on a width of 1000 it goes from 800 to 200, or from 200
            // to 800.
            drag({x, y}, {x < w / 2 ? x + w * 0.6f : x - w * 0.6f, y + float(below(60))}, 4 + below(10));
            break;
        }
        case 4:
            ++made.backs;
            push(0, Kind::Back);
            break;
        default:
            ++made.waits;
            // Waits are 60 to 659 frames when calm, 0 to 19 when frantic and 5 to 124 otherwise.
            // Calm needs a live board, but frantic shortens the waits on any screen.
            push(calm ? 60 + below(600) : mood == Mood::Frantic ? below(20) : 5 + below(120), Kind::Wait);
            break;
    }
}

// Call once per frame: each call either counts down the front step's wait or carries out that one
// step. Each case of plan queues at least one step, so the front exists after planning.
void Hand::act(headless::Headless& h, const app::AppShell& shell, Mood mood) {
    if (steps_.empty()) plan(h.world(), survey(h.world(), shell, true), mood);
    Step& step = steps_.front();
    if (step.wait > 0) {
        --step.wait;
        return;
    }
    switch (step.kind) {
        case Kind::Wait: break;
        case Kind::Press:
            h.input.press(step.at.x, step.at.y);
            held_ = true;
            break;
        case Kind::Move: h.input.moveTo(step.at.x, step.at.y); break;
        case Kind::Release:
            h.input.release();
            held_ = false;
            break;
        case Kind::Back: h.input.back(); break;
    }
    // Has to come last, because step refers to the element removed here.
    steps_.pop_front();
}

void Hand::letGo() {
    steps_.clear();
    // The release is only queued, after the old steps are gone; the next call of act or recover
    // sends it.
    if (held_) push(0, Kind::Release);
}

void Hand::recover(headless::Headless& h, const app::AppShell& shell) {
    // Queued steps run out first, so act never plans a random gesture from here. The screen is
    // looked at again only when the queue is empty.
    if (!steps_.empty()) {
        act(h, shell, Mood::Normal);
        return;
    }
    engine::World& world = h.world();
    const Screen screen = survey(world, shell, false);
    auto press = [&](const engine::GameObject* button) {
        // With no button found only the pause is queued, and the next look at the screen tries
        // again.
        if (button) tap(screenOf(world, *button), 1);
        push(kRecoveryPause, Kind::Wait);
    };
    const MainMenu* menu = processWide(world).MainMenu.Instance.get();
    // The order decides which window is answered when several are open: consent, privacy and
    // settings come before the dialogs of the level.
    if (screen.consentOpen) {
        press(screen.named(coin(0.5) ? "allow" : "refuse", shell.consentWindow.get()));
    } else if (screen.privacyOpen) {
        press(screen.named("close", shell.privacyPanel.get()));
    } else if (screen.settingsOpen && menu) {
        press(screen.named("back", menu->MenuSettings.get()));
    } else if (screen.pauseOpen && !screen.homeMenu) {
        push(0, Kind::Back);
        push(kRecoveryPause, Kind::Wait);
    } else if ((screen.winOpen || screen.loseOpen) && !screen.homeMenu) {
        // If both dialogs are open the win dialog is taken. A missing dialog object gives null,
        // which press turns into a plain wait.
        const engine::Behaviour* dialog = screen.winOpen
                                              ? static_cast<engine::Behaviour*>(world.firstOfType<WinUI>())
                                              : world.firstOfType<LoseUI>();
        press(dialog ? screen.named("menu", &dialog->gameObject()) : nullptr);
    } else {
        push(kRecoveryPause, Kind::Wait);
    }
}

}  // namespace sim::monkey
