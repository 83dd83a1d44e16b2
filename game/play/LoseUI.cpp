// In classic mode the run's score competes with the stored best; in map mode nothing is stored.
#include "play/LoseUI.hpp"

#include <algorithm>

#include "navigation/LevelChoice.hpp"
#include "play/dialogs.hpp"
#include "presentation/Sound.hpp"
#include "progress/ClassicRecord.hpp"
#include "state/PlaySession.hpp"

using Brisella::Scripts::Music::Sound;

void LoseUI::enabled() {
    PlaySession& s = playSession(world());
    // The hold lasts until disabled() releases it, so hiding the dialog is what frees the board.
    boardHeld_ = s.Editor.down.hold();
    if (!text.empty() && text[0]) text[0]->setText(std::to_string(s.MapLoader.score));
    std::int64_t best = 0;
    if (s.mapMode()) {
        best = s.MapLoader.MapPlayer ? s.MapLoader.MapPlayer->HightScore : 0;
    } else {
        // The score is stored before the best is read back, so a run that sets a new best shows
        // its own score as the best.
        progress::keepClassicHighScore(world().preferences(), s.MapLoader.score);
        best = progress::classicHighScore(world().preferences());
    }
    if (text.size() > 1 && text[1]) text[1]->setText(std::to_string(best));
    // A count below zero is taken as zero, which selects the star line rather than the tiles line.
    // Classic mode hides both.
    const int tilesLeft = std::max(0, s.MapLoader.CellNotEmpty);
    if (text.size() > 2 && text[2]) text[2]->setText(std::to_string(tilesLeft));
    if (tilesLine) tilesLine->setActive(s.mapMode() && tilesLeft > 0);
    if (starLine) starLine->setActive(s.mapMode() && tilesLeft == 0);
}

void LoseUI::ButtonRestart() {
    if (dialogs::homeMenuShown(world())) return;
    Sound::click(world());
    // The callback may run after this dialog is gone, so it holds a Ref and does nothing once that
    // is empty. The mode is read only then, from the dialog's world: a map level is played again,
    // a classic run starts anew.
    dialogs::afterAdvert(world(), [dialog = engine::Ref<LoseUI>(this)] {
        if (!dialog) return;
        if (playSession(dialog->world()).mapMode()) {
            playLevel(dialog->world(), LevelChoice::again(playSession(dialog->world()).MapLoader));
        } else {
            dialog->classicmode();
        }
    });
}

void LoseUI::ButtonMenu() {
    if (dialogs::homeMenuShown(world())) return;
    Sound::click(world());
    dialogs::leaveToMenu(world());
}

// A new run, returning where the run was chosen from.
void LoseUI::classicmode() {
    playLevel(world(), LevelChoice::classic(1, 0, playSession(world()).MapLoader.ReturnScene));
}
