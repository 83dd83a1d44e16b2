// The goal follows the star into another column when a swap takes it there.
#include "play/StarGuide.hpp"

#include <cmath>
#include <numbers>

#include "board/Editor.hpp"
#include "board/Jewel.hpp"
#include "state/PlaySession.hpp"

using Brisella::Scripts::Editor;

void StarGuide::frame() {
    const PlaySession& s = playSession(world());
    const Jewel* star = s.MapLoader.starwin.get();
    // Both markers are hidden when there is no star or the level is over; the star is not read
    // after that.
    const bool on = star && !s.phase.over();
    if (arrow) arrow->setActive(on);
    if (target) target->setActive(on);
    if (!on) return;
    const engine::Vec3 at = star->gameObject().localPosition();
    constexpr double kPosesPerSecond = 15;
    // Rounds time down to 1/15 s, so 1.05 s poses as 1.0 s, where the bob is at its full 0.12.
    const double t = std::floor(world().time().time * kPosesPerSecond) / kPosesPerSecond;
    const float bob = 0.12f * static_cast<float>(std::fabs(std::sin(t * std::numbers::pi * 1.5)));
    if (arrow) arrow->setLocalPosition({at.x, at.y + 0.85f + bob, -1.6f});
    // The goal's column comes from the star's grid cell, not its drawn position, so it changes in
    // whole columns.
    const int column = star->PosMap.x;
    if (target) target->setLocalPosition({float(column), float(Editor::MinCell(s, column)), -0.9f});
}
