// The autoplayer reads the board as a value and acts only through injected pointer events, which reach
// Touch and the dialog buttons exactly as a player's presses do.
#include "play/AutoPlayer.hpp"

#include "board/Jewel.hpp"
#include "play/swap_choice.hpp"
#include "state/PlaySession.hpp"

namespace {

autoplay::BoardView viewOf(const PlaySession& s) {
    autoplay::BoardView v;
    v.board = s.board;
    // A cell counted bare has no layer left to count: its code is 0 by then, as it is where no cell is.
    for (std::size_t x = 0; x < rules::kColumns; ++x) {
        for (std::size_t y = 0; y < rules::kRows; ++y)
            v.layers[x][y] = rules::layersOf(s.CellScript.Type[x][y]);
    }
    if (const Jewel* star = s.MapLoader.starwin.get()) v.star = star->PosMap;
    return v;
}

}  // namespace

void AutoPlayer::firstFrame() {
    const AutoPlaySettings& settings = autoPlaySettings(world());
    stream_.seed(settings.seed);
    think_ = autoplay::thinkTime(settings.player, stream_);
}

void AutoPlayer::frame() {
    const PlaySession& s = playSession(world());
    // The consent window stops the game beneath it until it is answered, as it does a player.
    if (ConsentWindow && ConsentWindow->activeInHierarchy()) {
        answer(ConsentWindow.get(), autoPlaySettings(world()).allowsTracking ? "allow" : "refuse");
        return;
    }
    if (s.phase.over()) {
        if (autoPlaySettings(world()).answersDialogs)
            answer(s.phase.IsWin() ? WinUI.get() : LoseUI.get(), s.phase.IsWin() ? "next" : "restart");
        return;
    }
    play();
}

void AutoPlayer::play() {
    const PlaySession& s = playSession(world());
    if (!s.takesSwaps() || !s.boardRests()) {
        still_ = 0;
        return;
    }
    still_ += world().time().deltaTime;
    if (still_ < think_) return;
    still_ = 0;
    const AutoPlaySettings& settings = autoPlaySettings(world());
    const auto choice = autoplay::chooseAs(settings.player, autoplay::rankSwaps(viewOf(s)), stream_);
    think_ = autoplay::thinkTime(settings.player, stream_);
    if (!choice) return;
    const Jewel* first = s.JewelSpawn.at(choice->first.x, choice->first.y);
    const Jewel* second = s.JewelSpawn.at(choice->second.x, choice->second.y);
    tap(first->gameObject().worldPosition());
    tap(second->gameObject().worldPosition());
    moves.push_back({choice->first, choice->second});
}

void AutoPlayer::answer(engine::GameObject* dialog, const char* button) {
    if (!dialog || !dialog->activeInHierarchy()) return;
    // The consent window stops game time, so the wait is counted in real steps.
    still_ += world().time().unscaledDeltaTime;
    if (still_ < kDialogWait) return;
    still_ = 0;
    if (const engine::GameObject* b = dialog->findChild(button)) tap(b->worldPosition());
}

void AutoPlayer::tap(engine::Vec3 at) {
    const engine::Vec2 screen = world().worldToScreen({at.x, at.y});
    world().injectPointer(true, screen);
    world().injectPointer(false, screen);
}
