// Cells lose a layer for every piece cleared on them and give up their overlay when a clear breaks it.
#include "board/Cell.hpp"

#include <cmath>

#include "presentation/Sound.hpp"
#include "rules/board.hpp"
#include "state/PlaySession.hpp"

using Brisella::Scripts::Music::Sound;

void Cell::firstFrame() {
    const engine::Vec3 p = gameObject().localPosition();
    x = static_cast<int>(std::lround(p.x));
    y = static_cast<int>(std::lround(p.y));
    restScale = gameObject().localScale();
    CellEffectAdd();
}

void Cell::CellEffectAdd() {
    if (!rules::hasOverlay(Type)) return;
    // Every overlay kind but the lock is ice, so every kind gets a picture and breaks with a sound.
    const bool lock = rules::isLocked(Type);
    const std::size_t entry = lock ? 0 : 1;
    if (entry >= CellEffect.size()) return;
    engine::GameObject* overlay =
        world().instantiate(CellEffect[entry], &gameObject(), engine::Vec3{0, 0, -1.2f});
    if (overlay && !lock) overlay->setLocalScale({0.4f, 0.41f, 1});
}

void Cell::playAnimation() {
    // By name: on an overlay cell the first child is the overlay, which only a break may take.
    world().destroy(gameObject().findChild(kSelectionFrame));
    PlaySession& session = playSession(world());
    if (!session.mapMode()) return;
    if (Type < 0) Type = 0;
    // An overlay keeps the layers under it; taking one would also turn ice into a lock's code.
    if (rules::hasOverlay(Type)) return;
    if (Type > 0) {
        Animationplayer();
        Type = Type - 1;
        if (Type > 0) return;
    }
    if (isEmpty) return;
    isEmpty = true;
    MapLoaderState& level = session.MapLoader;
    --level.CellNotEmpty;
    if (level.CellNotEmpty <= 0 && !level.Starwin) {
        level.Starwin = true;
        session.Process.showstar = true;
    }
}

void Cell::Animationplayer() {
    auto* anim = gameObject().get<engine::Animator>();
    if (!anim) return;
    switch (Type) {
        case 1: anim->play("graytotranf"); break;
        case 2: anim->play("bluetogray"); break;
        case 3: anim->play("redtoblue"); break;
        default: break;
    }
}

bool Cell::RemoveCellEffect() {
    if (!rules::hasOverlay(Type)) return false;
    const int old = Type;
    Type = rules::withoutOverlay(Type);
    PlaySession& session = playSession(world());
    session.board.codes[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = Type;
    engine::GameObject* overlay = gameObject().child(0);
    if (!overlay) return true;
    if (auto* anim = overlay->get<engine::Animator>()) anim->setEnabled(true);
    if (rules::isLocked(old)) {
        Sound::lockcash(world());
    } else {
        Sound::icecash(world());
    }
    world().destroyAfter(overlay, 0.5);
    return true;
}

void Cell::setSprite(int idx) {
    auto* renderer = gameObject().get<engine::SpriteRenderer>();
    if (!renderer || idx < 0 || idx >= static_cast<int>(cellsprite.size())) return;
    renderer->setSprite(cellsprite[static_cast<std::size_t>(idx)]);
}
