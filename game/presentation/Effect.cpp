// Short-lived effects destroy themselves; a marker replaces the one before it on the piece's "Render" child.
#include "presentation/Effect.hpp"

#include <algorithm>

#include "board/Editor.hpp"
#include "board/Jewel.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "presentation/EffectTimer.hpp"
#include "presentation/Sound.hpp"

int Effect::bonusLighting = 0;
int Effect::SetCount = 0;

namespace {

constexpr float kEffectZ = -1.2f;

engine::GameObject* spawnAt(const engine::Template& obj, engine::Vec3 worldPos, double lifetime) {
    auto& world = engine::World::current();
    engine::GameObject* copy = world.instantiate(obj);
    if (!copy) return nullptr;
    copy->setWorldPosition(worldPos);
    world.destroyAfter(copy, lifetime);
    return copy;
}

// Clears the old marker of the piece's visual and attaches a copy of the new one, keeping its world
// placement.
engine::GameObject* attachMarker(const engine::Template& obj, Jewel* parent) {
    if (!parent) return nullptr;
    engine::GameObject* render = parent->render();
    if (!render) return nullptr;
    auto& world = engine::World::current();
    for (int i = 0, n = render->childCount(); i < n; ++i) world.destroyAtEndOfFrame(render->child(i));
    engine::GameObject* copy = world.instantiate(obj);
    if (copy) copy->setParent(render, true);
    return copy;
}

}  // namespace

void Effect::SpawnNumber(engine::Vec2 pos, const engine::Template& obj, const std::vector<engine::Sprite>& s,
                         float time) {
    auto& world = engine::World::current();
    EffectTimer::isResetCombo = false;
    engine::GameObject* copy = world.instantiate(obj);
    const int k = std::min(EffectTimer::Combo / 3, 12);
    if (!Menu::IsWin && !Menu::IsLose) MapLoader::score += 10 * (k + 1);
    if (MapLoader::Mode == 0) {
        if (auto* top = world.find("top")) {
            if (auto* menu = top->get<Menu>()) menu->scoreinc(5 * (k + 1));
        }
    }
    if (copy) {
        if (auto* render = copy->findChild("Render")) {
            if (auto* sprite = render->get<engine::SpriteRenderer>();
                sprite && k < static_cast<int>(s.size())) {
                sprite->sprite = s[static_cast<std::size_t>(k)];
            }
        }
        copy->setWorldPosition({pos.x, pos.y, kEffectZ});
    }
    if (auto* screen = world.find("Screen")) {
        if (auto* loader = screen->get<MapLoader>()) loader->Scoreupdate();
    }
    ++EffectTimer::Combo;
    ++bonusLighting;
    ++SetCount;
    if (bonusLighting == 21) {
        Editor::LightingRandomPoint();
        bonusLighting = 0;
    }
    if (SetCount == 30) {
        SetCount = 0;
        Editor::addLighting();
    }
    if (copy) world.destroyAfter(copy, time);
}

void Effect::SpawnBoom(engine::Vec2 pos, const engine::Template& obj, float time) {
    Sound::boom();
    spawnAt(obj, {pos.x, pos.y, kEffectZ}, time);
}

void Effect::RowLighting(float y, const engine::Template& obj) {
    Sound::elec();
    spawnAt(obj, {0, y, kEffectZ}, 0.4);
}

void Effect::ColumnLighting(float x, const engine::Template& obj) {
    Sound::elec();
    spawnAt(obj, {x, 0, kEffectZ}, 0.4);
}

void Effect::LightingPoint(engine::Vec3 pos, const engine::Template& obj) {
    Sound::bliz();
    spawnAt(obj, {pos.x, pos.y, kEffectZ}, 0.5);
}

void Effect::SpawnEnchan(const engine::Template& obj, Jewel* parent) {
    if (engine::GameObject* m = attachMarker(obj, parent)) {
        m->setLocalPosition({0.13f, 0.13f, -1.1f});
        m->setLocalScale({2, 2, 1});
    }
}

void Effect::SpawnType9(const engine::Template& obj, Jewel* parent) {
    if (engine::GameObject* m = attachMarker(obj, parent)) {
        m->setLocalPosition({0, 0, -1.1f});
        m->setLocalScale({1.44f, 1.44f, 1});
    }
}

void Effect::SpawnClock(const engine::Template& obj, Jewel* parent, engine::Vec3 q) {
    if (engine::GameObject* m = attachMarker(obj, parent)) {
        m->setLocalRotation(q);
        m->setLocalPosition({0, 0, -1.1f});
        m->setLocalScale({1, 1, 1});
    }
}

void Effect::SpawnStarWin(Jewel* obj, const engine::Template& StarPref, bool isshow) {
    engine::GameObject* m = attachMarker(StarPref, obj);
    if (!m) return;
    m->setLocalPosition({0, 0, -1.2f});
    if (engine::GameObject* first = m->child(0)) {
        if (auto* anim = first->get<engine::Animator>()) anim->setEnabled(isshow);
    }
}

void Effect::SpawnLine(const engine::Template& obj, Jewel* parent, float degrees) {
    if (!parent) return;
    engine::GameObject* render = parent->render();
    if (!render) return;
    auto& world = engine::World::current();
    for (int i = 0, n = render->childCount(); i < n; ++i) world.destroyAtEndOfFrame(render->child(i));
    if (engine::GameObject* m = world.instantiate(obj, render, engine::Vec3{0, 0, -1.2f})) {
        m->setLocalRotation({0, 0, degrees});
    }
}
