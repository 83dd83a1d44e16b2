// The world's frame: input, first-frame steps, per-frame steps, sequences, drawing, destruction, scene loads.
#include "engine/world.hpp"

#include <algorithm>
#include <optional>

#include "engine/components.hpp"
#include "engine/log.hpp"

namespace engine {
namespace {

// Sets the decoration stream apart from the play stream that the same seed starts.
constexpr std::uint64_t kDecorationStream = 0x6465636f72617465ULL;

// Stand-ins for services a back end leaves out: they accept everything and do nothing.
struct NullRenderer : platform::Renderer {
    void present(platform::Frame&) override {}
    int screenWidth() const override { return 540; }
    int screenHeight() const override { return 960; }
};
struct NullInput : platform::InputSource {
    platform::InputState poll() override { return {}; }
};
struct NullAudio : platform::AudioDevice {
    platform::VoiceId play(const std::string&, float, bool) override { return 0; }
    void setVolume(platform::VoiceId, float) override {}
    void stop(platform::VoiceId) override {}
};
struct NullResources : platform::ResourceLoader {
    std::optional<std::string> loadText(const std::string&) override { return std::nullopt; }
};
struct NullDevice : platform::Device {
    void quit() override {}
    void setTargetFrameRate(int) override {}
    void setVSync(bool) override {}
    void setScreenSleep(bool) override {}
    void setRunInBackground(bool) override {}
    bool isDevelopmentBuild() const override { return false; }
    void openAddress(const std::string&) override {}
};

// One instance of each can serve several worlds at once, as none of them holds any state.
NullRenderer nullRenderer;
NullInput nullInput;
NullAudio nullAudio;
NullResources nullResources;
NullDevice nullDevice;

platform::Services withFallbacks(platform::Services s, platform::PreferenceStorage& memory) {
    if (!s.renderer) s.renderer = &nullRenderer;
    if (!s.input) s.input = &nullInput;
    if (!s.audio) s.audio = &nullAudio;
    if (!s.preferences) s.preferences = &memory;
    if (!s.resources) s.resources = &nullResources;
    if (!s.device) s.device = &nullDevice;
    return s;
}

}  // namespace

// Holds back the hooks of behaviours registered during a build until the outermost scope ends. An
// instantiate inside a scene's build takes the depth from 1 to 2 and back without a flush; the
// hooks run when the scene's own scope brings it to 0.
struct World::BuildScope {
    World& world;
    explicit BuildScope(World& w) : world(w) { ++world.buildDepth_; }
    ~BuildScope() {
        if (--world.buildDepth_ == 0) world.flushCreated();
    }
};

bool World::MemoryStorage::save(const std::map<std::string, platform::PrefValue>& entries) {
    // Merges into what is stored: a key missing from entries keeps its old value.
    for (const auto& [k, v] : entries) values[k] = v;
    return true;
}

World::World(platform::Services services, std::uint64_t seed)
    : services_(withFallbacks(services, memoryStorage_)),
      playRandom_(seed),
      decorationRandom_(seed ^ kDecorationStream),
      preferences_(services_.preferences),
      audio_(services_.audio) {
    // The sink is replaced only when the back end brings one, and the destructor puts the previous
    // one back under the same condition.
    if (services_.log) previousLog_ = log::setSink(services_.log);
    time_.smoothDeltaTime = 0;
}

World::~World() {
    // Starting at the roots is enough, as destroyTree goes down to the children. The hooks it
    // calls run while the objects are still in memory; the sequences go next, and the objects
    // after them.
    for (const auto& o : objects_) {
        if (!o->isDestroyed() && !o->parent()) destroyTree(o.get());
    }
    scheduler_.clear();
    drawn_.clear();
    activeDrawn_.clear();
    objects_.clear();
    graveyard_.clear();
    if (services_.log) log::setSink(previousLog_);
}

bool World::takeBackPress(const GameObject* asker) {
    if (!input_.backDown || backTaken_) return false;
    if (const auto& modals = openModals(); !modals.empty()) {
        // With a window open, the press belongs to the topmost one: the asker must be that window
        // or lie beneath it in the tree. A null asker is refused then, but accepted when no window
        // is open.
        const GameObject* window = modals.back().window.get();
        while (asker && asker != window) asker = asker->parent();
        if (!asker) return false;
    }
    backTaken_ = true;
    return true;
}

void World::noteDestroyedUse(const GameObject& object, const char* what) {
    static constexpr std::uint64_t kLogged = 10;
    ++destroyedUses_;
    lastDestroyedUse_ = log::join(what, " on '", object.name(), "'");
    // Uses after the tenth are still counted and remembered, but no longer fill the log.
    if (destroyedUses_ <= kLogged) log::error("used after it was destroyed: ", lastDestroyedUse_);
}

platform::NavKey World::takeBlockedArrow() {
    if (blockedArrowTaken_ || !openModals().empty()) return platform::NavKey::None;
    // The first call in a step uses up the turn, whatever blockedArrow answers; later calls get
    // None until step clears the flag.
    blockedArrowTaken_ = true;
    return focus_.blockedArrow();
}

bool World::takePauseKey() {
    if (input_.navKey != platform::NavKey::Pause || pauseKeyTaken_ || !openModals().empty()) return false;
    pauseKeyTaken_ = true;
    return true;
}

void World::openModal(GameObject& window, bool holdsTime) {
    // Opening a window that is already listed moves it to the top with its new holdsTime, instead
    // of listing it twice.
    closeModal(window);
    modals_.push_back({&window, holdsTime});
}

void World::closeModal(const GameObject& window) {
    std::erase_if(modals_, [&](const OpenModal& m) { return m.window.get() == &window; });
}

const std::vector<World::OpenModal>& World::openModals() {
    // Entries whose window reference has gone empty are dropped on reading, so callers can take
    // the last entry as the top window.
    std::erase_if(modals_, [](const OpenModal& m) { return !m.window; });
    return modals_;
}

void World::injectPointer(bool down, Vec2 screenPoint) { injected_.push_back({down, screenPoint}); }

void World::takeInjectedPointer() {
    // One queued event is used per step, so a down and an up injected together still show as a
    // press in one step and a release in the next.
    if (!injected_.empty()) {
        const Injected e = injected_.front();
        injected_.erase(injected_.begin());
        input_.pointer = e.at;
        if (e.down) {
            // A down while the pointer is already held is a move: the point changes, but no new
            // press is reported.
            input_.pointerDown = !injectedHeld_;
            injectedHeld_ = e.at;
        } else {
            input_.pointerUp = injectedHeld_.has_value();
            injectedHeld_.reset();
        }
    }
    // Between events the last held point is reported again, over the polled one, so an injected
    // drag lasts until its up arrives.
    if (injectedHeld_) {
        input_.pointerHeld = true;
        input_.pointer = *injectedHeld_;
    }
}

void World::step(float dt, bool draw) {
    const platform::InputState in = services_.input->poll();
    input_ = Input{in.pointerDown, in.pointerUp, in.pointerHeld,   {in.pointerX, in.pointerY},
                   in.backDown,    in.navKey,    in.quitRequested, in.hasFocus,
                   in.appPaused};
    focus_.step(*this, in.navKey, in.pointerDown);
    takeInjectedPointer();
    // Each of these inputs has one taker per step; clearing the flags lets the new step's input be
    // claimed.
    backTaken_ = pauseKeyTaken_ = blockedArrowTaken_ = false;
    if (in.quitRequested) services_.device->quit();

    const auto& modals = openModals();
    const bool held =
        std::any_of(modals.begin(), modals.end(), [](const OpenModal& m) { return m.holdsTime; });
    // A window that holds time stops deltaTime and time, while the unscaled values run on. With dt
    // 0.02 and timeScale 2, deltaTime is 0.04, or 0 when held. A window opened later in this step
    // takes effect in the next.
    const float scale = held ? 0 : time_.timeScale;
    time_.unscaledDeltaTime = dt;
    time_.unscaledTime += dt;
    time_.deltaTime = dt * scale;
    time_.time += time_.deltaTime;
    static constexpr float kSmoothing = 0.2f;
    // Moves a fifth of the way to each new dt: from 0.016, a frame of 0.066 gives 0.026. The first
    // frame is taken whole, so the average does not climb from 0. Smoothing before scaling keeps a
    // held spell from dragging the average down.
    unscaledSmooth_ = time_.frameCount == 0 ? dt : unscaledSmooth_ + kSmoothing * (dt - unscaledSmooth_);
    time_.smoothDeltaTime = unscaledSmooth_ * scale;
    ++time_.frameCount;
    // Behaviours and sequences below must see this step's time and number. A wait for the next
    // frame begun after this line asks for frameCount + 1, so this step's resumeDue leaves it
    // alone.
    scheduler_.setClock(time_.time, time_.frameCount, time_.unscaledTime);

    flushCreated();
    // Both sizes are fixed before any hook of the loops runs, so behaviours added by them wait for
    // the next step. Indices outlast a growing vector, and dead entries stay in place until
    // reapDestroyed, so no position shifts meanwhile.
    const std::size_t count = behaviours_.size();
    const std::size_t stepping = stepping_.size();
    // Most frames start nothing, and walking every behaviour twice a frame shows on a still screen.
    if (startsPending_) {
        // Cleared before the loop, so that a start asked for by one of these calls is kept for the
        // next step.
        startsPending_ = false;
        for (std::size_t i = 0; i < count; ++i) {
            Behaviour* b = behaviours_[i];
            if (!b->dead_ && !b->started_ && b->isActiveAndEnabled()) {
                b->started_ = true;
                b->firstFrame();
            }
        }
    }
    for (std::size_t i = 0; i < stepping; ++i) {
        Behaviour* b = stepping_[i];
        // started_ is tested too, so that a behaviour added or enabled since the loop above does
        // not get frame before firstFrame.
        if (!b->dead_ && b->started_ && b->isActiveAndEnabled()) b->frame();
    }
    scheduler_.resumeDue();
    if (draw) {
        // The renderer is handed a frame every step, as pictures it waited for may have arrived; what it
        // added to the last one goes before it sees that one again.
        if (drawingChanged_ || builtForWidth_ != screenWidth() || builtForHeight_ != screenHeight()) {
            buildFrame();
        } else {
            frame_.items.resize(builtItems_);
        }
        services_.renderer->present(frame_);
    }
    // Runs after drawing, so an object marked during this step can still appear in this step's
    // frame.
    runPendingDestroys();
    if (pendingScene_) {
        const std::string name = *pendingScene_;
        // Reset before the load, so that a scene asked for while this one is built stays pending
        // for the next step.
        pendingScene_.reset();
        performSceneLoad(name);
    }
    audio_.flush();
    // Comes last, as raw pointers to objects destroyed in this step may be in use up to here.
    reapDestroyed();
}

GameObject& World::create(std::string name, GameObject* parent) {
    // Held through a pointer, so the reference returned here stays good when objects_ grows.
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    GameObject& o = *objects_.back();
    if (parent) o.setParent(parent);
    return o;
}

GameObject* World::instantiate(const Template& t, GameObject* parent, std::optional<Vec3> localPosition) {
    if (!t) {
        log::error("instantiate: template '", t.name, "' has nothing to build");
        return nullptr;
    }
    if (parent && parent->isDestroyed()) {
        noteDestroyedUse(*parent, "a new child");
        return nullptr;
    }
    // Keeps the hooks back until this function returns, when the name, parent and position are
    // set; inside an outer build they wait for that one to end.
    BuildScope scope(*this);
    GameObject& o = t.build(*this);
    o.setName(t.name + "(Clone)");
    if (parent) o.setParent(parent);
    if (localPosition) o.setLocalPosition(*localPosition);
    return &o;
}

void World::registerBehaviour(Behaviour* b) {
    behaviours_.push_back(b);
    if (b->steps_) stepping_.push_back(b);
    if (buildDepth_ > 0) {
        awaitingCreated_.push_back(b);
    } else {
        b->syncHooks();
    }
}

void World::registerDrawn(GameObject* object) {
    // Objects mostly get their pictures as they are built, so the newest usually goes last.
    const auto at = std::lower_bound(drawn_.begin(), drawn_.end(), object->id(),
                                     [](const GameObject* o, std::uint64_t id) { return o->id() < id; });
    drawn_.insert(at, object);
    // Makes buildFrame gather activeDrawn_ again, since that list is kept from frame to frame.
    drawnActivityChanged_ = true;
}

void World::flushCreated() {
    // The list is moved out first, so behaviours registered by these hooks go into a fresh one and
    // do not disturb the loop.
    auto pending = std::move(awaitingCreated_);
    awaitingCreated_.clear();
    for (auto* b : pending) b->syncHooks();
}

void World::destroy(GameObject* object) {
    // The dying_ test lets a hook that runs during the destruction ask for the same object again
    // without starting over.
    if (!object || object->isDestroyed() || object->dying_) return;
    destroyTree(object);
}

void World::destroyTree(GameObject* object) {
    object->dying_ = true;
    // A copy, because each destroyed child erases itself from this object's list further down.
    // Children go first, so their hooks still find the parent's components undestroyed.
    const auto children = object->children_;
    for (auto* c : children) {
        if (!c->isDestroyed() && !c->dying_) destroyTree(c);
    }
    for (const auto& c : object->components_) {
        countComponent(*c, -1);
        auto* b = dynamic_cast<Behaviour*>(c.get());
        if (!b || b->dead_) continue;
        if (b->hooksEnabled_) {
            // Cleared before the call, so the object is already marked as disabled if the hook
            // comes back to it.
            b->hooksEnabled_ = false;
            b->disabled();
        }
        // A behaviour whose created step never ran, such as one destroyed while its build was
        // still open, gets no destroyed call either.
        if (b->createdRun_) b->destroyed();
        b->dead_ = true;
    }
    if (object->parent_) std::erase(object->parent_->children_, object);
    object->parent_ = nullptr;
    std::erase(kept_, object);
    object->alive_.reset();
    object->activeInHierarchy_ = false;
    markDrawingChanged();
    // activeDrawn_ holds raw pointers to drawables, so it must be gathered again before the next
    // drawing, when this object's memory may be gone.
    if (!object->drawables_.empty()) drawnActivityChanged_ = true;
    reapNeeded_ = true;
}

void World::destroyAtEndOfFrame(GameObject* object) {
    if (object && !object->isDestroyed()) endOfFrame_.push_back(object);
}

void World::destroyAfter(GameObject* object, double seconds) {
    // Counted in scaled game time: asked for at time 10 with 2 seconds, it falls due at 12, and
    // later in real time if a window holds the clock.
    if (object && !object->isDestroyed()) delayed_.push_back({object, time_.time + seconds});
}

void World::runPendingDestroys() {
    // Moved out first, so that what the hooks mark for destruction meanwhile goes into a new list
    // and waits for the next step.
    auto now = std::move(endOfFrame_);
    endOfFrame_.clear();
    for (auto* o : now) destroy(o);
    // Due objects are collected first and destroyed after the erase, as their hooks may add to
    // delayed_, which must not change while it is being erased from.
    std::vector<GameObject*> due;
    std::erase_if(delayed_, [&](const Pending& p) {
        if (p.object->isDestroyed()) return true;
        if (p.at > time_.time + 1e-7) return false;
        due.push_back(p.object);
        return true;
    });
    for (auto* o : due) destroy(o);
}

void World::reapDestroyed() {
    if (!reapNeeded_) return;
    reapNeeded_ = false;
    // These lists hold raw pointers, so they are purged before objects_ gives up the memory at the
    // end. Reading dead_ or isDestroyed after that would touch freed objects.
    std::erase_if(behaviours_, [](Behaviour* b) { return b->dead_; });
    std::erase_if(stepping_, [](Behaviour* b) { return b->dead_; });
    std::erase_if(awaitingCreated_, [](Behaviour* b) { return b->dead_; });
    std::erase_if(delayed_, [](const Pending& p) { return p.object->isDestroyed(); });
    std::erase_if(endOfFrame_, [](GameObject* o) { return o->isDestroyed(); });
    // Sequences of destroyed objects are dropped before their objects' memory goes.
    scheduler_.dropOrphans();
    std::erase_if(drawn_, [](const GameObject* o) { return o->isDestroyed(); });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->isDestroyed(); });
}

void World::keepAcrossLoads(GameObject* object) {
    if (!object || object->isDestroyed()) return;
    // A scene load spares kept roots, not kept children, so the object has to leave its parent or
    // it would be destroyed along with it.
    if (object->parent()) object->setParent(nullptr, true);
    if (std::find(kept_.begin(), kept_.end(), object) == kept_.end()) kept_.push_back(object);
}

GameObject* World::find(std::string_view name) const {
    for (const auto& o : objects_) {
        // Inactive objects are passed over, and among several of one name the earliest created is
        // returned.
        if (o->name() == name && o->activeInHierarchy()) return o.get();
    }
    return nullptr;
}

std::vector<GameObject*> World::roots() const {
    std::vector<GameObject*> result;
    for (const auto& o : objects_) {
        if (!o->isDestroyed() && !o->parent()) result.push_back(o.get());
    }
    return result;
}

void World::registerScene(const std::string& name, std::function<void(World&)> build) {
    scenes_[name] = std::move(build);
}

// The load waits for the end of the step, and a second request before then replaces the first.
void World::loadScene(const std::string& name) { pendingScene_ = name; }

void World::loadSceneNow(const std::string& name) { performSceneLoad(name); }

void World::performSceneLoad(const std::string& name) {
    auto it = scenes_.find(name);
    // An unknown name is caught before anything is destroyed, so the current scene goes on
    // untouched.
    if (it == scenes_.end()) {
        log::error("scene '", name, "' does not exist; staying in '", scene_, "'");
        return;
    }
    // roots returns a list of its own, so hooks that create objects during the destruction do not
    // disturb this loop.
    for (auto* root : roots()) {
        if (std::find(kept_.begin(), kept_.end(), root) == kept_.end()) destroy(root);
    }
    // Destroys still waiting are dropped altogether, including those asked for on kept objects.
    delayed_.clear();
    endOfFrame_.clear();
    scene_ = name;
    {
        BuildScope scope(*this);
        it->second(*this);
    }
    // A copy, as sceneLoaded may add behaviours. The build scope has closed by now, so new
    // behaviours whose created step has run are told along with the kept ones.
    const auto behaviours = behaviours_;
    for (auto* b : behaviours) {
        if (!b->dead_ && b->createdRun_) b->sceneLoaded(name);
    }
}

std::optional<std::string> World::loadText(const std::string& name) {
    return services_.resources->loadText(name + ".txt");
}

namespace {

const Camera* findMainCamera(const std::vector<std::unique_ptr<GameObject>>& objects) {
    for (const auto& o : objects) {
        if (!o->activeInHierarchy()) continue;
        // The first active camera in creation order is the main one, so a second has no effect
        // while the first is active.
        if (auto* c = o->get<Camera>()) return c;
    }
    return nullptr;
}

// Whether every clip area above the object lets the point through.
bool insideClips(const GameObject& object, Vec2 point) {
    // The walk starts at the object itself, so its own clip area counts as well.
    for (const GameObject* o = &object; o; o = o->parent()) {
        if (const ClipArea* area = o->clipArea(); area && !area->contains(point)) return false;
    }
    return true;
}

// The part of the screen that every clip area above the object leaves; nothing when none is set.
std::optional<platform::Rect> clipRectOf(const GameObject& object, const Camera& camera) {
    std::optional<platform::Rect> cut;
    for (const GameObject* o = &object; o; o = o->parent()) {
        const ClipArea* area = o->clipArea();
        if (!area) continue;
        const platform::Rect r = area->screenRect(camera);
        if (!cut) {
            cut = r;
            continue;
        }
        const float left = std::max(cut->x, r.x), top = std::max(cut->y, r.y);
        const float right = std::min(cut->x + cut->w, r.x + r.w),
                    bottom = std::min(cut->y + cut->h, r.y + r.h);
        // The overlap of both areas: x 0 to 100 with x 60 to 160 leaves x 60 and width 40. Areas
        // that do not meet give a width or height of 0, which cuts everything away, unlike an
        // empty optional, which cuts nothing.
        cut = platform::Rect{left, top, std::max(0.0f, right - left), std::max(0.0f, bottom - top)};
    }
    return cut;
}

// An opaque fill over everything the window shows hides all that is drawn before it.
bool hidesTheScreen(const platform::DrawItem& item, const platform::Frame& frame, int screenWidth,
                    int screenHeight) {
    if (item.kind != platform::DrawItem::Kind::Fill || item.clip || item.color.a < 1) return false;
    const float height = static_cast<float>(frame.designHeight);
    // A window wider than the design shows more at its sides.
    const float shownWidth =
        std::max(static_cast<float>(frame.designWidth),
                 static_cast<float>(screenWidth) * height / static_cast<float>(std::max(screenHeight, 1)));
    // For a 540 x 960 design in a 1200 x 1600 window, 720 units are shown across, so the fill must
    // reach from -90 to 630 and from 0 to 960 in height. In a narrower window the design width is
    // the least.
    const float middle = static_cast<float>(frame.designWidth) / 2;
    return item.cx - item.w / 2 <= middle - shownWidth / 2 &&
           item.cx + item.w / 2 >= middle + shownWidth / 2 && item.cy - item.h / 2 <= 0 &&
           item.cy + item.h / 2 >= height;
}

}  // namespace

const Camera* World::mainCamera() const { return findMainCamera(objects_); }

std::vector<GameObject*> World::touchable() const {
    std::vector<GameObject*> found;
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy()) continue;
        if (const auto* area = o->get<TouchArea>(); area && area->on) found.push_back(o.get());
    }
    return found;
}

Vec2 World::screenToWorld(Vec2 screen) const {
    const Camera* c = findMainCamera(objects_);
    // Without an active camera the point is passed through unchanged.
    return c ? c->screenToWorld(screen) : screen;
}

Vec2 World::worldToScreen(Vec2 world) const {
    const Camera* c = findMainCamera(objects_);
    return c ? c->worldToScreen(world) : world;
}

GameObject* World::hitTest(Vec2 point) const {
    GameObject* best = nullptr;
    float bestZ = 0;
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy()) continue;
        const auto* area = o->get<TouchArea>();
        if (!area || !area->on || !area->contains(point)) continue;
        // What is cut away is not there to be touched.
        if (!insideClips(*o, point)) continue;
        const float z = o->worldPosition().z;
        // The lowest z wins, and at equal z the later created object: of z 5, 2 and 2 the last is
        // returned. This matches buildFrame, where lower z and later creation are drawn on top
        // within a layer.
        if (!best || z <= bestZ) {
            best = o.get();
            bestZ = z;
        }
    }
    return best;
}

const platform::Frame& World::buildFrame() {
    builder_.camera = findMainCamera(objects_);
    // The entries are kept and overwritten, and used tells how many count for this frame; anything
    // past it is left over from before.
    builder_.used = 0;
    frame_.designWidth = builder_.camera ? builder_.camera->designWidth : platform::Frame{}.designWidth;
    frame_.designHeight = builder_.camera ? builder_.camera->designHeight : platform::Frame{}.designHeight;
    frame_.clear = builder_.camera ? builder_.camera->background : platform::Frame{}.clear;
    if (drawnActivityChanged_) {
        drawnActivityChanged_ = false;
        activeDrawn_.clear();
        for (const GameObject* o : drawn_)
            if (o->activeInHierarchy())
                activeDrawn_.insert(activeDrawn_.end(), o->drawables().begin(), o->drawables().end());
    }
    for (const Drawable* d : activeDrawn_) {
        const std::uint32_t first = builder_.used;
        d->draw(builder_);
        // A drawable may add several entries or none, so the clip is worked out once and given to
        // the range it added.
        if (builder_.used == first || !builder_.camera) continue;
        if (const auto rect = clipRectOf(d->gameObject(), *builder_.camera)) {
            for (std::uint32_t i = first; i < builder_.used; ++i) builder_.entries[i].item.clip = rect;
        }
    }
    // Drawn after the clipping loop, so these entries get no clip from it, and at equal layer and
    // z they come out on top.
    focus_.draw(*this, builder_);
    // Back to front: world items by falling z, then screen overlays by falling depth; ties keep creation
    // order. Indices are sorted, as a stable sort of the entries would allocate.
    order_.resize(builder_.used);
    for (std::uint32_t k = 0; k < builder_.used; ++k) order_[k] = k;
    auto& entries = builder_.entries;
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const auto &x = entries[a], &y = entries[b];
        if (x.layer != y.layer) return x.layer < y.layer;
        if (x.z != y.z) return x.z > y.z;
        // The index settles ties, which makes the order fixed although std::sort is not stable.
        return a < b;
    });
    // Beneath a screen covered in one colour (a fade at its darkest) nothing shows: the frame is cleared to
    // that colour and starts above it.
    std::uint32_t first = 0;
    // Searched from the topmost item down, so the nearest cover to the viewer is found. With five
    // items and a cover at position 2, first becomes 3 and the last two are drawn.
    for (std::uint32_t k = builder_.used; k-- > 0;) {
        const platform::DrawItem& item = entries[order_[k]].item;
        if (hidesTheScreen(item, frame_, screenWidth(), screenHeight())) {
            frame_.clear = item.color;
            first = k + 1;
            break;
        }
    }
    frame_.items.resize(builder_.used - first);
    // What step compares to decide whether this frame can be presented again. builtItems_ is the
    // length it cuts the list back to.
    drawingChanged_ = false;
    builtForWidth_ = screenWidth();
    builtForHeight_ = screenHeight();
    builtItems_ = frame_.items.size();
    // Swapped, not copied: the entries are filled afresh next frame and keep the storage of what they get.
    for (std::uint32_t k = first; k < builder_.used; ++k)
        std::swap(frame_.items[k - first], entries[order_[k]].item);
    return frame_;
}

TextLabel& textLabel(World& w, const char* name, GameObject* parent, Vec3 at, float size, int align,
                     Color color, Vec2 box) {
    auto& o = w.create(name, parent);
    o.setLocalPosition(at);
    auto& label = o.add<TextLabel>();
    label.setSize(size);
    label.setAlign(align);
    label.setColor(color);
    label.setBox(box);
    return label;
}

}  // namespace engine
