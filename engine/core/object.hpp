// Scene objects, their components and behaviours, and handles that read as none once an object is gone.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/math.hpp"
#include "engine/sequence.hpp"

namespace engine {

class World;
class GameObject;
class ClipArea;
struct FrameBuilder;

// One address per component type: a final type is found by comparing it, without a cast.
template <class T>
struct TypeTag {
    static constexpr char id = 0;
};

class Component {
public:
    virtual ~Component() = default;
    GameObject& gameObject() const { return *object_; }
    World& world() const;
    // Tells the world that what this component shows changed, so its frame is built again.
    void markChanged() const;

private:
    friend class GameObject;
    friend class World;
    GameObject* object_ = nullptr;
    const void* type_ = nullptr;  // the TypeTag of the type it was added as
};

// A component that shows something; the frame is built from these alone.
class Drawable : public Component {
public:
    virtual void draw(FrameBuilder& frame) const = 0;
};

// A component with lifecycle hooks, called by the world.
class Behaviour : public Component {
public:
    virtual void created() {}
    virtual void enabled() {}
    virtual void disabled() {}
    virtual void firstFrame() {}
    virtual void frame() {}
    virtual void destroyed() {}
    virtual void sceneLoaded(const std::string& /*scene*/) {}

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a timed sequence owned by this behaviour's object: its first step runs now.
    void start(std::string label, Sequence sequence);

private:
    friend class World;
    friend class GameObject;
    void syncHooks();
    bool enabled_ = true;
    bool createdRun_ = false;
    bool hooksEnabled_ = false;  // enabled() has run without a matching disabled()
    bool started_ = false;
    bool dead_ = false;
    bool steps_ = true;  // has a frame() of its own, so the world calls it every frame
};

// A handle to an object or component; reads as none once its object has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p);
    T* get() const { return alive_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

private:
    std::weak_ptr<const bool> alive_;
    T* ptr_ = nullptr;
};

struct Transform {
    Vec3 position;
    Vec3 scale{1, 1, 1};
    Vec3 rotation;  // degrees about x, y and z; only z shows on the 2D screen
};

class GameObject {
public:
    GameObject(World& world, std::string name);
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject();

    World& world() const { return world_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t id() const { return id_; }

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool on);
    bool isDestroyed() const { return !alive_; }
    std::weak_ptr<const bool> aliveToken() const { return alive_; }

    GameObject* parent() const { return parent_; }
    // Keeps the local placement unless worldStays, which keeps the world placement. Given a destroyed parent,
    // the object is destroyed too.
    void setParent(GameObject* parent, bool worldStays = false);
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* child(int index) const;
    GameObject* findChild(std::string_view name) const;

    const Transform& transform() const { return transform_; }
    Vec3 localPosition() const { return transform_.position; }
    void setLocalPosition(Vec3 p);
    Vec3 localScale() const { return transform_.scale; }
    void setLocalScale(Vec3 s);
    Vec3 localRotation() const { return transform_.rotation; }
    void setLocalRotation(Vec3 degrees);
    Vec3 worldPosition() const;
    void setWorldPosition(Vec3 p);
    Vec3 worldScale() const;
    float worldRotationZ() const;

    template <class T, class... Args>
    T& add(Args&&... args);
    template <class T>
    T* get() const;
    template <class T>
    T* getInChildren() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Kept apart as they are attached, since the frame is built from them every frame.
    const std::vector<const Drawable*>& drawables() const { return drawables_; }
    // The clip area on this object itself, if it has one; looked up as every drawn object is.
    const ClipArea* clipArea() const { return clipArea_; }

private:
    friend class World;
    void attachComponent(std::unique_ptr<Component> c);
    void propagateActive();
    // Works out this object's activity in the hierarchy again, and its descendants'.
    void refreshActivity();
    Vec3 toParentSpace(Vec3 worldPoint) const;

    World& world_;
    std::string name_;
    std::uint64_t id_;
    bool active_ = true;
    bool dying_ = false;
    // Behaviours ask twice a frame, so it is kept up to date on each change instead of walking the parents.
    bool activeInHierarchy_ = true;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<const Drawable*> drawables_;
    const ClipArea* clipArea_ = nullptr;
};

template <class T>
Ref<T>::Ref(T* p) : ptr_(p) {
    if (!p) return;
    if constexpr (std::is_base_of_v<GameObject, T>) {
        alive_ = p->aliveToken();
    } else {
        alive_ = p->gameObject().aliveToken();
    }
}

template <class T, class... Args>
T& GameObject::add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    ref.type_ = &TypeTag<T>::id;
    // Behaviour::frame found by name means no override, so the frame loop can pass this one by.
    if constexpr (std::is_base_of_v<Behaviour, T>)
        ref.steps_ = !std::is_same_v<decltype(&T::frame), void (Behaviour::*)()>;
    attachComponent(std::move(component));
    return ref;
}

template <class T>
T* GameObject::get() const {
    for (const auto& c : components_) {
        // Lookups run every frame, and a failed cast compares type names.
        if constexpr (std::is_final_v<T>) {
            if (c->type_ == &TypeTag<T>::id) return static_cast<T*>(c.get());
        } else if (auto* t = dynamic_cast<T*>(c.get())) {
            return t;
        }
    }
    return nullptr;
}

template <class T>
T* GameObject::getInChildren() const {
    if (auto* t = get<T>()) return t;
    for (auto* c : children_) {
        if (auto* t = c->getInChildren<T>()) return t;
    }
    return nullptr;
}

}  // namespace engine
