// Short-lived effects destroy themselves; a marker replaces the one before it on the piece's "Render" child.
#include "presentation/Effect.hpp"

#include "presentation/Sound.hpp"
#include "state/PlaySession.hpp"

using Brisella::Scripts::Music::Sound;

namespace {

constexpr float kEffectZ = -1.2f;

engine::GameObject* spawnAt(engine::World& world, const engine::Template& obj, engine::Vec3 worldPos,
                            double lifetime) {
    engine::GameObject* copy = world.instantiate(obj);
    if (!copy) return nullptr;
    copy->setWorldPosition(worldPos);
    // The copy is already due for destruction when it is returned, so a caller must not keep the
    // pointer beyond that lifetime.
    world.destroyAfter(copy, lifetime);
    return copy;
}

void clearMarkers(engine::World& world, engine::GameObject& render) {
    // Every child of the visual goes, whatever it is, so nothing permanent may hang there. The
    // count is read once, which relies on the children staying in place until the end of the
    // frame.
    for (int i = 0, n = render.childCount(); i < n; ++i) world.destroyAtEndOfFrame(render.child(i));
}

// Attaches a copy of the marker to the piece's visual, keeping the copy's world placement.
engine::GameObject* attachMarker(engine::World& world, const engine::Template& obj,
                                 engine::GameObject& piece) {
    engine::GameObject* render = piece.findChild("Render");
    if (!render) return nullptr;
    // The old markers must be marked for destruction before the new copy is attached, or it would
    // be destroyed along with them.
    clearMarkers(world, *render);
    engine::GameObject* copy = world.instantiate(obj);
    // Because the world placement is kept, the local position and scale depend on where the piece
    // is. The callers therefore set the local values they need afterwards.
    if (copy) copy->setParent(render, true);
    return copy;
}

}  // namespace

void Effect::SpawnNumber(engine::World& world, engine::Vec2 pos, const engine::Template& obj,
                         const std::vector<engine::Sprite>& s, int comboStep, float time) {
    engine::GameObject* copy = world.instantiate(obj);
    if (!copy) return;
    if (auto* render = copy->findChild("Render")) {
        // A combo step past the last picture leaves the template's own picture in place. The step
        // must not be negative, as it is used as an index.
        if (auto* sprite = render->get<engine::SpriteRenderer>();
            sprite && comboStep < static_cast<int>(s.size())) {
            sprite->setSprite(s[static_cast<std::size_t>(comboStep)]);
        }
    }
    copy->setWorldPosition({pos.x, pos.y, kEffectZ});
    world.destroyAfter(copy, time);
}

void Effect::SpawnBoom(engine::World& world, engine::Vec2 pos, const engine::Template& obj, float time) {
    Sound::boom(world);
    // The sound and the signal go out even if no copy of the effect can be made.
    emit(playSession(world).signals.blasted);
    spawnAt(world, obj, {pos.x, pos.y, kEffectZ}, time);
}

void Effect::RowLighting(engine::World& world, float y, const engine::Template& obj) {
    Sound::elec(world);
    // Only the height follows the row; the effect is placed at x = 0 and must be wide enough to
    // span the board from there.
    spawnAt(world, obj, {0, y, kEffectZ}, 0.4);
}

void Effect::ColumnLighting(engine::World& world, float x, const engine::Template& obj) {
    Sound::elec(world);
    spawnAt(world, obj, {x, 0, kEffectZ}, 0.4);
}

void Effect::LightingPoint(engine::World& world, engine::Vec3 pos, const engine::Template& obj) {
    Sound::bliz(world);
    // The depth of the given position is ignored, so the effect lies in the same plane as the
    // others.
    spawnAt(world, obj, {pos.x, pos.y, kEffectZ}, 0.5);
}

void Effect::SpawnEnchan(engine::World& world, const engine::Template& obj, engine::GameObject& piece) {
    if (engine::GameObject* m = attachMarker(world, obj, piece)) {
        // Set after attaching, which puts the marker centred on its piece at a fixed depth and
        // undoes the scale left by the change of parent.
        m->setLocalPosition({0, 0, -1.1f});
        m->setLocalScale({1, 1, 1});
    }
}

void Effect::SpawnType9(engine::World& world, const engine::Template& obj, engine::GameObject& piece) {
    if (engine::GameObject* m = attachMarker(world, obj, piece)) {
        m->setLocalPosition({0, 0, -1.1f});
        m->setLocalScale({1.44f, 1.44f, 1});
    }
}

void Effect::SpawnClock(engine::World& world, const engine::Template& obj, engine::GameObject& piece,
                        engine::Vec3 q) {
    if (engine::GameObject* m = attachMarker(world, obj, piece)) {
        // Of the attached markers, this one alone has its rotation set by the caller; the others
        // keep the one they were attached with.
        m->setLocalRotation(q);
        m->setLocalPosition({0, 0, -1.1f});
        m->setLocalScale({1, 1, 1});
    }
}

engine::GameObject* Effect::SpawnStarWin(engine::World& world, engine::GameObject& piece,
                                         const engine::Template& StarPref, bool isshow) {
    // The star has no lifetime of its own: it stays until another marker replaces it or its parent
    // goes. The result is null when the piece has no visual child or no copy was made.
    engine::GameObject* m = attachMarker(world, StarPref, piece);
    if (!m) return nullptr;
    m->setLocalPosition({0, 0, -1.2f});
    if (engine::GameObject* first = m->child(0)) {
        // The animator sits on the marker's first child, and the flag decides only whether it
        // runs; the star is attached either way.
        if (auto* anim = first->get<engine::Animator>()) anim->setEnabled(isshow);
    }
    return m;
}

void Effect::spawnLine(engine::World& world, const engine::Template& obj, engine::GameObject& piece,
                       float degrees) {
    engine::GameObject* render = piece.findChild("Render");
    if (!render) return;
    // The copy is created directly under the visual instead of through attachMarker, so the old
    // markers have to be cleared here, again before the new one exists.
    clearMarkers(world, *render);
    if (engine::GameObject* m = world.instantiate(obj, render, engine::Vec3{0, 0, -1.2f})) {
        m->setLocalRotation({0, 0, degrees});
    }
}
