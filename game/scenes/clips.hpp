// The animation clips of the game's templates: jewel states, cell layer fades, overlay breaks, effects.
#pragma once

#include "engine/components.hpp"

namespace clips {

engine::Sequence jewelState(engine::Animator& animator, int state);
engine::Sequence redToBlue(engine::Animator& animator);
engine::Sequence blueToGray(engine::Animator& animator);
engine::Sequence grayToClear(engine::Animator& animator);
engine::Sequence overlayBreak(engine::Animator& animator);
engine::Sequence selectionPulse(engine::Animator& animator);
engine::Sequence scorePop(engine::Animator& animator);
engine::Sequence blast(engine::Animator& animator);
engine::Sequence flicker(engine::Animator& animator);
// A line lightning's straight beam flashes at once and fades within a quarter second.
engine::Sequence beam(engine::Animator& animator);
// A blast's shock ring widens and fades.
engine::Sequence ring(engine::Animator& animator);
engine::Sequence flash(engine::Animator& animator);
// A special piece's marker appears with a pop and a flash once its piece stops travelling.
engine::Sequence specialForm(engine::Animator& animator);
engine::Sequence spin(engine::Animator& animator);
engine::Sequence glow(engine::Animator& animator);
engine::Sequence bannerPop(engine::Animator& animator);
// A call-out word pops in over the board, holds and fades.
engine::Sequence callOut(engine::Animator& animator);
// A card fades in with a small pop, and fades out.
engine::Sequence cardIn(engine::Animator& animator);
engine::Sequence cardOut(engine::Animator& animator);
// A panel rises into place and grows to its size, on real time.
engine::Sequence panelIn(engine::Animator& animator);

}  // namespace clips
