// Scene objects: hierarchy, activation, transforms and component lifecycle hooks.
#include "engine/object.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/components.hpp"
#include "engine/world.hpp"

namespace engine {
namespace {

// Keeps the object tree, each object's cached activity and the hooks of its behaviours in step. A
// change of active flag or parent first refreshes the cached activity down the whole subtree and
// only then walks it again to run hooks, so the first hook already sees settled flags. World
// placement is not cached but worked out from the chain of parents on each call. Changes to what
// shows mark the world's drawing as changed, and changes made to a destroyed object are reported
// to the world.
Vec3 rotateZ(Vec3 p, float degrees) {
    if (degrees == 0) return p;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c, p.z};
}

}  // namespace

World& Component::world() const { return object_->world(); }

void Component::markChanged() const {
    // A component has no object until it is attached, so changes made before that, as in its
    // constructor, have no world to tell.
    if (!object_) return;
    if (object_->isDestroyed()) object_->world().noteDestroyedUse(*object_, "a component's change");
    object_->world().markDrawingChanged();
}

void Behaviour::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    syncHooks();
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && !dead_ && gameObject().activeInHierarchy(); }

void Behaviour::start(std::string label, Sequence sequence) {
    if (gameObject().isDestroyed()) world().noteDestroyedUse(gameObject(), "a sequence's start");
    world().scheduler().start(std::move(label), gameObject().aliveToken(), std::move(sequence));
}

// Compares what should run with what has run and calls only the hooks in between, so a repeated
// call with nothing changed calls none. created() waits for the object to be active but not for
// the behaviour to be enabled; enabled() and disabled() then take turns. While buildDepth_ is
// above zero nothing runs, and a later sync has to catch up.
void Behaviour::syncHooks() {
    if (dead_ || world().buildDepth_ > 0) return;
    const bool active = gameObject().activeInHierarchy();
    if (!createdRun_) {
        if (!active) return;
        // Set before the hook runs, so a sync set off from inside created() does not call it a
        // second time. hooksEnabled_ is set early for the same reason.
        createdRun_ = true;
        created();
        if (dead_) return;
    }
    // Activity is asked for again instead of using active, as created() may have switched the
    // object off.
    const bool shouldRun = enabled_ && gameObject().activeInHierarchy();
    if (shouldRun && !hooksEnabled_) {
        hooksEnabled_ = true;
        enabled();
    } else if (!shouldRun && hooksEnabled_) {
        hooksEnabled_ = false;
        disabled();
    }
    if (hooksEnabled_ && !started_) world().startsPending_ = true;
}

GameObject::GameObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), id_(world.nextId_++) {}

GameObject::~GameObject() = default;

void GameObject::refreshActivity() {
    const bool was = activeInHierarchy_;
    // Reads only the parent's cached value, so a parent has to be refreshed before its children,
    // which the recursion below ensures.
    activeInHierarchy_ = alive_ && active_ && (parent_ == nullptr || parent_->activeInHierarchy_);
    if (was != activeInHierarchy_) {
        world_.markDrawingChanged();
        if (!drawables_.empty()) world_.drawnActivityChanged_ = true;
    }
    for (auto* c : children_) c->refreshActivity();
}

void GameObject::setActive(bool on) {
    if (!alive_) world_.noteDestroyedUse(*this, "setActive");
    if (active_ == on) return;
    active_ = on;
    refreshActivity();
    propagateActive();
}

void GameObject::propagateActive() {
    // Hooks may change the tree, so work on copies.
    std::vector<Behaviour*> behaviours;
    for (const auto& c : components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.push_back(b);
    }
    for (auto* b : behaviours) b->syncHooks();
    const auto children = children_;
    for (auto* c : children) {
        // A hook that ran earlier in this walk may have destroyed a child that is still in the
        // copy.
        if (!c->isDestroyed()) c->propagateActive();
    }
}

void GameObject::setParent(GameObject* parent, bool worldStays) {
    if (parent == parent_ || parent == this) return;
    if (!alive_) world_.noteDestroyedUse(*this, "setParent");
    if (parent && parent->isDestroyed()) {
        // It goes with the parent it was given, instead of outliving the memory it would point at.
        world_.noteDestroyedUse(*parent, "a new child");
        world_.destroy(this);
        return;
    }
    // Taken before the relink: all three follow parent_, and afterwards they would describe the
    // place under the new parent.
    const Vec3 pos = worldPosition();
    const Vec3 scale = worldScale();
    const float rot = worldRotationZ();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    world_.markDrawingChanged();
    refreshActivity();
    if (worldStays) {
        const Vec3 ps = parent_ ? parent_->worldScale() : Vec3{1, 1, 1};
        const float pr = parent_ ? parent_->worldRotationZ() : 0;
        // World scale 2 under a parent of scale 4 becomes local 0.5, which multiplies back to 2.
        // An axis where the parent's scale is 0 cannot be divided, so it takes the world value as
        // it is.
        transform_.scale = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                            ps.z != 0 ? scale.z / ps.z : scale.z};
        transform_.rotation.z = rot - pr;
        setWorldPosition(pos);
    }
    propagateActive();
}

GameObject* GameObject::child(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)];
}

// Looks at direct children only; among equal names the earliest in the list wins.
GameObject* GameObject::findChild(std::string_view name) const {
    for (auto* c : children_) {
        if (c->name_ == name) return c;
    }
    return nullptr;
}

// Climbs from the nearest parent to the root, and at each one scales, turns and then shifts the
// point. Under a parent at (10, 0) with scale 2 and a turn of 90 degrees, local (1, 0) becomes (2,
// 0), then (0, 2), then (10, 2).
Vec3 GameObject::worldPosition() const {
    Vec3 p = transform_.position;
    for (const GameObject* a = parent_; a; a = a->parent_) {
        const Transform& t = a->transform_;
        p = rotateZ({p.x * t.scale.x, p.y * t.scale.y, p.z * t.scale.z}, t.rotation.z) + t.position;
    }
    return p;
}

// Undoes the walk of worldPosition, so it starts at the root and reverses the steps at each level:
// shift, turn, scale. With the same parent, (10, 2) becomes (0, 2), then (2, 0), then (1, 0). An
// axis scaled by 0 is left undivided.
Vec3 GameObject::toParentSpace(Vec3 worldPoint) const {
    // The point in the space this object's own position is given in.
    if (!parent_) return worldPoint;
    Vec3 q = parent_->toParentSpace(worldPoint) - parent_->transform_.position;
    q = rotateZ(q, -parent_->transform_.rotation.z);
    const Vec3 s = parent_->transform_.scale;
    return {s.x != 0 ? q.x / s.x : q.x, s.y != 0 ? q.y / s.y : q.y, s.z != 0 ? q.z / s.z : q.z};
}

void GameObject::setWorldPosition(Vec3 p) { setLocalPosition(toParentSpace(p)); }

// A placement set again to what it was changes nothing on screen, and many behaviours do that every frame.
void GameObject::setLocalPosition(Vec3 p) {
    if (transform_.position == p) return;
    transform_.position = p;
    if (!alive_) world_.noteDestroyedUse(*this, "setLocalPosition");
    world_.markDrawingChanged();
}

void GameObject::setLocalScale(Vec3 s) {
    if (transform_.scale == s) return;
    transform_.scale = s;
    if (!alive_) world_.noteDestroyedUse(*this, "setLocalScale");
    world_.markDrawingChanged();
}

void GameObject::setLocalRotation(Vec3 degrees) {
    if (transform_.rotation == degrees) return;
    transform_.rotation = degrees;
    if (!alive_) world_.noteDestroyedUse(*this, "setLocalRotation");
    world_.markDrawingChanged();
}

Vec3 GameObject::worldScale() const {
    Vec3 s = transform_.scale;
    for (const GameObject* a = parent_; a; a = a->parent_) {
        s = {s.x * a->transform_.scale.x, s.y * a->transform_.scale.y, s.z * a->transform_.scale.z};
    }
    return s;
}

// The plain sum of the angles, not wrapped at 360: 270 under a parent turned by 180 gives 450.
float GameObject::worldRotationZ() const {
    float r = transform_.rotation.z;
    for (const GameObject* a = parent_; a; a = a->parent_) r += a->transform_.rotation.z;
    return r;
}

void GameObject::attachComponent(std::unique_ptr<Component> c) {
    if (!alive_) world_.noteDestroyedUse(*this, "a new component");
    c->object_ = this;
    world_.markDrawingChanged();
    if (!isDestroyed()) world_.countComponent(*c, 1);
    Component* raw = c.get();
    // raw stays valid after the move, since only ownership of the component passes to the list.
    components_.push_back(std::move(c));
    if (auto* b = dynamic_cast<Behaviour*>(raw)) world_.registerBehaviour(b);
    if (const auto* drawable = dynamic_cast<const Drawable*>(raw)) {
        // The object is registered with its first drawable only, so further ones do not enter it
        // twice.
        if (drawables_.empty()) world_.registerDrawn(this);
        drawables_.push_back(drawable);
    }
    // The first clip area attached is kept; later ones do not replace it.
    if (const auto* clip = dynamic_cast<const ClipArea*>(raw); clip && !clipArea_) clipArea_ = clip;
}

}  // namespace engine
