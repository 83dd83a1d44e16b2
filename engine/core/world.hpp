// The world: owns the scene objects, runs the frame in its fixed order, loads scenes and keeps game time.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio.hpp"
#include "engine/components.hpp"
#include "engine/focus.hpp"
#include "engine/object.hpp"
#include "engine/preferences.hpp"
#include "engine/random.hpp"
#include "engine/scheduler.hpp"
#include "platform/platform.hpp"

namespace engine {

// A recipe for an object tree; instantiating it names the copy "<name>(Clone)".
struct Template {
    std::string name;
    std::function<GameObject&(World&)> build;
    explicit operator bool() const { return static_cast<bool>(build); }
};

struct Time {
    double time = 0;  // scaled seconds since start
    double unscaledTime = 0;
    float deltaTime = 0;  // scaled
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 0;  // scaled, smoothed
    float timeScale = 1;
    std::uint64_t frameCount = 0;
};

struct Input {
    bool pointerDown = false;
    bool pointerUp = false;
    bool pointerHeld = false;
    Vec2 pointer;  // design-screen pixels, origin top left
    bool backDown = false;
    platform::NavKey navKey = platform::NavKey::None;
    bool quitRequested = false;
    bool hasFocus = true;
    bool appPaused = false;
};

class World {
public:
    // Every service pointer must outlive the world; missing ones fall back to silent stand-ins.
    explicit World(platform::Services services, std::uint64_t seed = 0x5eed);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // One fixed step of game time; draw is false for catch-up steps that are not shown.
    void step(float dt, bool draw = true);

    // Objects.
    GameObject& create(std::string name, GameObject* parent = nullptr);
    // Keeps the template's own local position unless one is given; builds nothing under a destroyed parent.
    GameObject* instantiate(const Template& t, GameObject* parent = nullptr,
                            std::optional<Vec3> localPosition = std::nullopt);
    void destroy(GameObject* object);
    void destroyAtEndOfFrame(GameObject* object);
    void destroyAfter(GameObject* object, double seconds);
    void keepAcrossLoads(GameObject* object);
    GameObject* find(std::string_view name) const;  // active objects only
    template <class T>
    T* firstOfType() const;
    template <class T>
    int countOfType() const;
    std::vector<GameObject*> roots() const;

    // Scenes: a load takes effect between frames.
    void registerScene(const std::string& name, std::function<void(World&)> build);
    void loadScene(const std::string& name);
    void loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return scene_; }
    bool hasScene(const std::string& name) const { return scenes_.count(name) != 0; }

    // Services.
    const Time& time() const { return time_; }
    void setTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    const Input& input() const { return input_; }
    // The back key's press of this frame, for the first behaviour that takes it: one press does one thing.
    // While a modal window is open the press is the window's: only an asker inside the window opened last
    // gets it.
    bool takeBackPress(const GameObject* asker = nullptr);
    // The pause key's press of this frame, taken the same way; no one's while a modal window is open.
    bool takePauseKey();
    // What keyboard or gamepad play has in focus, if anything.
    GameObject* keyFocus() const { return focus_.focused(); }
    // An arrow that had nowhere further to go on the screen, taken once: a paged screen turns its page.
    // None while a modal window is open.
    platform::NavKey takeBlockedArrow();
    // Windows in front of everything that the player must deal with before anything else. While one that
    // holds time is open, game time stands still beneath it: no clock, movement or timed wait goes on.
    void openModal(GameObject& window, bool holdsTime);
    void closeModal(const GameObject& window);
    // A pointer press or release made by the game itself, at a design-screen point: it reaches the
    // behaviours one frame later, one event per frame, exactly as the device's own would.
    void injectPointer(bool down, Vec2 screenPoint);
    // Two streams from the one seed: play draws what decides a game (the board, the spawner, the star),
    // decoration draws what only looks different, so a cosmetic change never moves a seeded game.
    Random& playRandom() { return playRandom_; }
    Random& decorationRandom() { return decorationRandom_; }
    Preferences& preferences() { return preferences_; }
    Audio& audio() { return audio_; }
    Scheduler& scheduler() { return scheduler_; }
    // Game state that is not a scene object: one value per type, made on first use and kept as long as
    // the world, across scene loads. Each game type says at its definition who resets it and when.
    template <class T>
    T& state();
    platform::Device& device() { return *services_.device; }
    const platform::AppShellServices& appShell() const { return services_.appShell; }
    platform::TextMetrics* textMetrics() const { return services_.textMetrics; }
    std::optional<std::string> loadText(const std::string& name);  // "Maps/1-01" reads Maps/1-01.txt
    int screenWidth() const { return services_.renderer->screenWidth(); }
    int screenHeight() const { return services_.renderer->screenHeight(); }

    // Drawing and hit tests through the main camera.
    Vec2 screenToWorld(Vec2 screen) const;
    Vec2 worldToScreen(Vec2 world) const;
    GameObject* hitTest(Vec2 worldPoint) const;
    const Camera* mainCamera() const;
    // Active objects whose touch area is on, in creation order.
    std::vector<GameObject*> touchable() const;
    // The frame of the objects as they are now; valid until the next call.
    const platform::Frame& buildFrame();
    // Something drawn, or where it is drawn, changed: the next step builds its frame again. The setters of
    // placements and of what components show call it; a step with nothing marked presents its last frame.
    void markDrawingChanged() { drawingChanged_ = true; }
    // Something was done to an object after it was destroyed (moved, shown, parented, given a component or
    // a sequence): harmless until the step ends and its memory goes, a fault after. Counted, and the first
    // few logged, so that tools can check none ever happens.
    void noteDestroyedUse(const GameObject& object, const char* what);
    std::uint64_t destroyedUses() const { return destroyedUses_; }
    const std::string& lastDestroyedUse() const { return lastDestroyedUse_; }

private:
    friend class GameObject;
    friend class Behaviour;
    struct Pending {
        GameObject* object;
        double at;
    };
    struct BuildScope;
    struct OpenModal {
        Ref<GameObject> window;
        bool holdsTime;
    };

    void takeInjectedPointer();
    // The modal windows still open, with those destroyed meanwhile left out.
    const std::vector<OpenModal>& openModals();
    void registerBehaviour(Behaviour* b);
    void registerDrawn(GameObject* object);
    void countComponent(const Component& c, int change) { liveOfType_[c.type_] += change; }
    void flushCreated();
    void destroyTree(GameObject* object);
    void reapDestroyed();
    void runPendingDestroys();
    void performSceneLoad(const std::string& name);

    // Where preferences go when the back end gives no storage: this world's own, forgotten with it.
    struct MemoryStorage : platform::PreferenceStorage {
        std::map<std::string, platform::PrefValue> values;
        std::map<std::string, platform::PrefValue> loadAll() override { return values; }
        bool save(const std::map<std::string, platform::PrefValue>& entries) override;
    };

    MemoryStorage memoryStorage_;
    platform::Services services_;
    platform::LogSink* previousLog_ = nullptr;
    Time time_;
    Input input_;
    bool backTaken_ = false;
    std::vector<OpenModal> modals_;  // in the order they opened
    bool pauseKeyTaken_ = false;
    bool blockedArrowTaken_ = false;
    KeyFocus focus_;
    struct Injected {
        bool down;
        Vec2 at;
    };
    std::vector<Injected> injected_;
    std::optional<Vec2> injectedHeld_;  // where an injected press holds the pointer down
    Random playRandom_;
    Random decorationRandom_;
    Preferences preferences_;
    Audio audio_;
    Scheduler scheduler_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    // The objects with something to draw, in creation order, walked by every frame's build.
    std::vector<GameObject*> drawn_;
    // What those active in the hierarchy draw, worked out again when any of them comes or goes.
    std::vector<const Drawable*> activeDrawn_;
    bool drawnActivityChanged_ = false;
    bool drawingChanged_ = true;
    int builtForWidth_ = 0, builtForHeight_ = 0;  // the screen the last frame was built for
    std::size_t builtItems_ = 0;                  // the items it had before the renderer added its own
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<Behaviour*> behaviours_;  // creation order
    std::vector<Behaviour*> stepping_;    // those with a frame() of their own, in the same order
    std::vector<Behaviour*> awaitingCreated_;
    std::vector<GameObject*> endOfFrame_;
    std::vector<Pending> delayed_;
    std::vector<GameObject*> kept_;
    int buildDepth_ = 0;
    bool startsPending_ = false;  // a behaviour may be due its first frame
    float unscaledSmooth_ = 0;
    bool reapNeeded_ = false;
    std::uint64_t nextId_ = 1;
    std::uint64_t destroyedUses_ = 0;
    std::string lastDestroyedUse_;

    FrameBuilder builder_;
    std::vector<std::uint32_t> order_;
    platform::Frame frame_;

    // Components of objects not destroyed, by the type they were added as: a final type's count.
    std::unordered_map<const void*, int> liveOfType_;
    // Keyed by type tag: behaviours ask for their state many times a frame, and type names compare slowly.
    std::unordered_map<const void*, std::shared_ptr<void>> states_;
    std::map<std::string, std::function<void(World&)>> scenes_;
    std::string scene_;
    std::optional<std::string> pendingScene_;
};

template <class T>
T& World::state() {
    auto& slot = states_[&TypeTag<T>::id];
    if (!slot) slot = std::make_shared<T>();
    return *static_cast<T*>(slot.get());
}

template <class T>
T* World::firstOfType() const {
    for (const auto& o : objects_) {
        if (o->isDestroyed()) continue;
        if (auto* t = o->get<T>()) return t;
    }
    return nullptr;
}

template <class T>
int World::countOfType() const {
    if constexpr (std::is_final_v<T>) {
        const auto it = liveOfType_.find(&TypeTag<T>::id);
        return it == liveOfType_.end() ? 0 : it->second;
    }
    int n = 0;
    for (const auto& o : objects_) {
        if (o->isDestroyed()) continue;
        for (const auto& c : o->components()) n += dynamic_cast<T*>(c.get()) ? 1 : 0;
    }
    return n;
}

// A label made in the world, fitted to a box of its own units (see TextLabel::setBox); a zero box leaves it
// unfitted. Every label of the game's screens and of the app shell is made this one way.
TextLabel& textLabel(World& w, const char* name, GameObject* parent, Vec3 at, float size, int align,
                     Color color = {1, 1, 1, 1}, Vec2 box = {});

}  // namespace engine
