// Objects, templates, destruction, scene loads, hit tests, drawing order and preferences.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/components.hpp"
#include "engine/controls.hpp"
#include "headless/headless.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

struct EngineObjects : ::testing::Test {
    headless::Headless h;
    // Taken from h, so h has to stay declared above it: members are set up in order of
    // declaration.
    engine::World& w = h.world();
};

class Counter : public engine::Behaviour {
public:
    int frames = 0;
    void frame() override { ++frames; }
};

TEST_F(EngineObjects, HierarchyLookupsAndWorldPositions) {
    auto& board = w.create("board");
    board.setLocalPosition({-3, -4, 0});
    board.setLocalScale({2, 2, 1});
    auto& cell = w.create("cell", &board);
    // World position is the parent's plus the scaled local one: -3 + 2 * 1 = -1 and -4 + 2 * 1 =
    // -2.
    cell.setLocalPosition({1, 1, -0.2f});
    EXPECT_EQ(board.childCount(), 1);
    EXPECT_EQ(board.child(0), &cell);
    EXPECT_EQ(board.findChild("cell"), &cell);
    EXPECT_EQ(w.find("cell"), &cell);
    const Vec3 p = cell.worldPosition();
    EXPECT_FLOAT_EQ(p.x, -1);
    EXPECT_FLOAT_EQ(p.y, -2);
    // The way back undoes the parent's move and scale: (0 - -3) / 2 = 1.5.
    cell.setWorldPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(cell.localPosition().x, 1.5f);
    board.setActive(false);
    EXPECT_EQ(w.find("cell"), nullptr);  // only active objects are found
}

// Activity is asked of every behaviour twice a frame and kept between changes; a change made in the middle
// of a frame must reach the objects below it at once, as well as the behaviours that run later that frame.
TEST(EngineActivity, ChangesMidFrameReachTheObjectsBelowAtOnce) {
    // The same four objects for each case: leaf under mid under root, and shelf apart from them
    // and inactive. They are references, so the changes act on the world's own objects.
    struct Tree {
        GameObject &root, &mid, &leaf, &shelf;
    };
    struct Case {
        const char* name;
        std::function<void(engine::World&, Tree&)> setUp;
        std::function<void(engine::World&, Tree&)> change;
        bool activeAfter;
        int leafFrames;  // over two frames, the change made in the first
    };
    const auto none = [](engine::World&, Tree&) {};
    // The changer runs before the leaf's Counter, so switching the leaf off in frame 1 gives 0
    // frames. Switching it on in frame 1 gives 1, not 2: it takes its first frame() in the frame
    // after. Off and on again within one call costs nothing and leaves 2.
    const std::vector<Case> cases = {
        {"parent set inactive", none, [](engine::World&, Tree& t) { t.mid.setActive(false); }, false, 0},
        {"root off and on again", none,
         [](engine::World&, Tree& t) {
             t.root.setActive(false);
             t.root.setActive(true);
         },
         true, 2},
        {"reparented under an inactive object", none,
         [](engine::World&, Tree& t) { t.leaf.setParent(&t.shelf); }, false, 0},
        {"reparented out of an inactive parent", [](engine::World&, Tree& t) { t.mid.setActive(false); },
         [](engine::World&, Tree& t) { t.leaf.setParent(&t.root); }, true, 1},
        {"inactive root set active", [](engine::World&, Tree& t) { t.root.setActive(false); },
         [](engine::World&, Tree& t) { t.root.setActive(true); }, true, 1},
        {"parent destroyed", none, [](engine::World& w, Tree& t) { w.destroy(&t.mid); }, false, 0},
        {"an unrelated object switched on", none, [](engine::World&, Tree& t) { t.shelf.setActive(true); },
         true, 2},
    };
    // Makes the change from inside frame() and reads the watched object's activity straight after
    // it, which a kept answer from before would get wrong.
    struct Changer : engine::Behaviour {
        std::function<void()> change;
        GameObject* watched = nullptr;
        bool activeAfter = false;
        void frame() override {
            if (!change) return;
            (void)watched->activeInHierarchy();  // asked before the change as well
            change();
            // Emptied so that the second frame changes nothing, and only after the call, as the
            // function must not be destroyed while it runs.
            change = nullptr;
            // Still readable when the change destroyed the object, because its memory lasts until
            // the frame ends.
            activeAfter = watched->activeInHierarchy();
        }
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Headless h;
        engine::World& w = h.world();
        // Created first so that its frame() comes before the leaf's in the same frame.
        auto& changer = w.create("changer").add<Changer>();
        auto& root = w.create("root");
        auto& mid = w.create("mid", &root);
        auto& leaf = w.create("leaf", &mid);
        auto& shelf = w.create("shelf");
        shelf.setActive(false);
        auto& counter = leaf.add<Counter>();
        Tree tree{root, mid, leaf, shelf};
        c.setUp(w, tree);
        changer.watched = &leaf;
        changer.change = [&] { c.change(w, tree); };
        // In the case that destroys the parent the Counter is gone after the run; the reference to
        // it may be read only while this handle holds.
        const engine::Ref<Counter> counted(&counter);
        h.run(2);
        EXPECT_EQ(changer.activeAfter, c.activeAfter);
        if (counted) {
            EXPECT_EQ(counter.frames, c.leafFrames);
            EXPECT_EQ(counter.isActiveAndEnabled(), c.activeAfter);
        } else {
            EXPECT_EQ(c.leafFrames, 0);
        }
    }
}

TEST_F(EngineObjects, TemplatesBuildNamedCopiesUnderAParent) {
    // The function builds the whole tree and returns its top object; that is the one instantiate()
    // names, parents and places.
    engine::Template piece{"Jewel", [](engine::World& world) -> GameObject& {
                               auto& o = world.create("Jewel");
                               world.create("Render", &o);
                               o.add<Counter>();
                               return o;
                           }};
    auto& parent = w.create("pieces");
    GameObject* copy = w.instantiate(piece, &parent, Vec3{2, 3, -1});
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Jewel(Clone)");
    EXPECT_EQ(copy->parent(), &parent);
    EXPECT_EQ(copy->localPosition(), (Vec3{2, 3, -1}));
    EXPECT_NE(copy->findChild("Render"), nullptr);
    EXPECT_EQ(w.countOfType<Counter>(), 1);
    EXPECT_EQ(w.firstOfType<Counter>(), copy->get<Counter>());
}

// A final type is counted as its components come and go rather than by walking the objects; the count must
// agree with that walk through every way an object goes.
TEST_F(EngineObjects, AFinalTypeIsCountedAsItsObjectsComeAndGo) {
    struct Piece final : engine::Behaviour {};
    struct NotPiece : engine::Behaviour {};
    // An independent count to hold the world's own against: it walks from each root through the
    // children and tests each component's type, inactive objects included.
    auto walked = [&] {
        int n = 0;
        for (GameObject* root : w.roots()) {
            std::function<void(GameObject&)> visit = [&](GameObject& o) {
                for (const auto& c : o.components()) n += dynamic_cast<Piece*>(c.get()) ? 1 : 0;
                for (int i = 0; i < o.childCount(); ++i) visit(*o.child(i));
            };
            visit(*root);
        }
        return n;
    };
    auto& board = w.create("board");
    auto& a = w.create("a", &board);
    auto& b = w.create("b", &board);
    auto& loose = w.create("loose");
    a.add<Piece>();
    b.add<Piece>();
    b.add<NotPiece>();
    loose.add<Piece>();
    loose.setActive(false);
    EXPECT_EQ(w.countOfType<Piece>(), 3);
    EXPECT_EQ(w.countOfType<Piece>(), walked());
    // The Piece was added before the NotPiece, so it is component 0. On the next line the board
    // has none of its own: get() does not look into children.
    EXPECT_EQ(b.get<Piece>(), static_cast<Piece*>(b.components()[0].get()));
    EXPECT_EQ(board.get<Piece>(), nullptr);

    w.destroy(&a);  // gone at once, though its memory stays until the frame ends
    EXPECT_EQ(w.countOfType<Piece>(), 2);
    w.destroy(&a);
    EXPECT_EQ(w.countOfType<Piece>(), 2) << "a second destroy counts nothing";
    w.destroy(&board);  // takes b with it
    EXPECT_EQ(w.countOfType<Piece>(), 1);
    // Lets the destroyed objects' memory go, so the walk and the count can be compared again.
    h.run(1);
    EXPECT_EQ(w.countOfType<Piece>(), walked());
    EXPECT_EQ(w.countOfType<Piece>(), 1) << "an inactive object's piece still counts";
}

TEST_F(EngineObjects, EndOfFrameAndDelayedDestructionHappenBetweenFrames) {
    struct Destroyer : engine::Behaviour {
        GameObject* victim = nullptr;
        bool victimAliveAfterCall = false;
        void frame() override {
            if (!victim) return;
            // Only a request: the victim has to stay whole for the rest of this frame, and the
            // pointer is cleared below because it dangles afterwards.
            world().destroyAtEndOfFrame(victim);
            victimAliveAfterCall = !victim->isDestroyed();
            victim = nullptr;
        }
    };
    auto& victim = w.create("victim");
    auto& later = w.create("later");
    auto& d = w.create("d").add<Destroyer>();
    d.victim = &victim;
    engine::Ref<GameObject> victimRef(&victim), laterRef(&later);
    // After one frame and 0.45 s about 0.47 s have passed and the object must still be there; 0.1
    // s more makes about 0.57 s, past the delay of 0.5.
    w.destroyAfter(&later, 0.5);
    h.run(1);
    EXPECT_TRUE(d.victimAliveAfterCall);
    EXPECT_FALSE(victimRef);
    h.runSeconds(0.45);
    EXPECT_TRUE(laterRef);
    h.runSeconds(0.1);
    EXPECT_FALSE(laterRef);
}

// A destroyed object stays in memory until the step ends, so work done on it through a pointer kept past
// its destruction goes unseen unless the world counts it; its own destruction hooks may still tidy it.
TEST(EngineDestroyed, WorkOnADestroyedObjectIsCountedAndNamed) {
    // Moves its own object while being destroyed. This is the same call as in the first case
    // below, so the count has to tell the hook's work from later work.
    struct Tidy : engine::Behaviour {
        void destroyed() override { gameObject().setLocalPosition({9, 9, 0}); }
    };
    // Each case makes one misuse of the dead object; named is the text that the world keeps and
    // logs for it.
    const struct {
        const char* name;
        std::function<void(engine::World&, GameObject& dead, GameObject& live)> use;
        const char* named;
    } cases[] = {
        {"moved", [](engine::World&, GameObject& dead, GameObject&) { dead.setLocalPosition({1, 0, 0}); },
         "setLocalPosition on 'dead'"},
        {"scaled", [](engine::World&, GameObject& dead, GameObject&) { dead.setLocalScale({2, 2, 1}); },
         "setLocalScale on 'dead'"},
        {"shown", [](engine::World&, GameObject& dead, GameObject&) { dead.setActive(false); },
         "setActive on 'dead'"},
        // A child would outlive the memory of a parent already gone: it goes with it.
        {"given a child",
         [](engine::World&, GameObject& dead, GameObject& live) {
             // The live object shares the fate of its new parent at once, not at the end of the
             // frame.
             live.setParent(&dead);
             EXPECT_TRUE(live.isDestroyed());
         },
         "a new child on 'dead'"},
        {"built under",
         [](engine::World& w, GameObject& dead, GameObject&) {
             // No copy is handed out under a dead parent, so a caller has to allow for null from
             // instantiate().
             EXPECT_EQ(w.instantiate({"spark", [](engine::World& w2) -> GameObject& { return w2.create("spark"); }},
                                     &dead),
                       nullptr);
         },
         "a new child on 'dead'"},
        {"given a component", [](engine::World&, GameObject& dead, GameObject&) { dead.add<Counter>(); },
         "a new component on 'dead'"},
        {"given a sequence",
         [](engine::World&, GameObject& dead, GameObject&) {
             // The world is passed as a parameter and not captured: the lambda is a temporary that
             // is gone after this statement, and a coroutine's captures go with it, while its
             // parameters live in the coroutine.
             dead.get<Tidy>()->start("late", [](engine::World& w) -> engine::Sequence {
                 (void)w;
                 co_return;
             }(dead.world()));
         },
         "a sequence's start on 'dead'"},
        {"redrawn",
         [](engine::World&, GameObject& dead, GameObject&) {
             dead.get<engine::SpriteRenderer>()->setVisible(false);
         },
         "a component's change on 'dead'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Headless h;
        engine::World& w = h.world();
        auto& dead = w.create("dead");
        dead.add<Tidy>();
        dead.add<engine::SpriteRenderer>();
        auto& live = w.create("live");
        h.run(1);
        w.destroy(&dead);
        EXPECT_EQ(w.destroyedUses(), 0u);  // the hook's own tidying is not a use
        c.use(w, dead, live);
        // Exactly one, so a call that does its work in several steps is still counted once.
        EXPECT_EQ(w.destroyedUses(), 1u);
        EXPECT_EQ(w.lastDestroyedUse(), c.named);
        EXPECT_TRUE(h.log.contains("used after it was destroyed: " + std::string(c.named)));
        // Runs the end of the frame, when the dead object's memory goes together with what the
        // case just hung on it.
        h.run(1);
    }
}

TEST_F(EngineObjects, SceneLoadsReplaceObjectsBetweenFramesAndKeepMarkedOnes) {
    int loadsSeen = 0;
    // A local struct cannot reach the test's variables, so the count is passed in as a pointer.
    struct LoadWatcher : engine::Behaviour {
        int* seen = nullptr;
        void sceneLoaded(const std::string&) override { ++*seen; }
    };
    w.registerScene("A", [](engine::World& world) { world.create("fromA"); });
    w.registerScene("B", [](engine::World& world) { world.create("fromB"); });
    // Takes effect inside the call, with no frame run, unlike loadScene() below.
    w.loadSceneNow("A");
    // Created after scene A was loaded, so its watcher sees one load, B's, and the count ends at
    // 1.
    auto& music = w.create("music");
    music.add<LoadWatcher>().seen = &loadsSeen;
    w.keepAcrossLoads(&music);
    engine::Ref<GameObject> fromA(w.find("fromA"));
    w.loadScene("B");
    EXPECT_TRUE(fromA);  // still there until the frame ends
    EXPECT_EQ(w.sceneName(), "A");
    h.run(1);
    EXPECT_FALSE(fromA);
    EXPECT_NE(w.find("fromB"), nullptr);
    EXPECT_NE(w.find("music"), nullptr);
    EXPECT_EQ(w.sceneName(), "B");
    EXPECT_EQ(loadsSeen, 1);
    // An unknown name is logged and leaves the present scene as it is.
    w.loadScene("Nowhere");
    h.run(1);
    EXPECT_EQ(w.sceneName(), "B");
    EXPECT_TRUE(h.log.contains("scene 'Nowhere' does not exist"));
}

TEST_F(EngineObjects, HitTestIgnoresTouchAreasWhereTheirClipCutsThemAway) {
    auto& cam = w.create("camera");
    cam.add<engine::Camera>().orthographicSize = 8;
    auto& page = w.create("page");
    // The clip spans -2 to 2 and the next page's area 1.5 to 4.5, so 1.8 is in both and 3 in the
    // area alone. With the page doubled they span -4 to 4 and 3 to 9, so 3.5 is in both.
    auto& clip = page.add<engine::ClipArea>();
    clip.width = 4;
    clip.height = 4;
    auto& inView = w.create("in view", &page);
    inView.add<engine::TouchArea>();
    auto& nextPage = w.create("next page", &page);
    nextPage.setLocalPosition({3, 0, 0});
    nextPage.add<engine::TouchArea>().width = 3;
    EXPECT_EQ(w.hitTest({0, 0}), &inView);
    EXPECT_EQ(w.hitTest({1.8f, 0}), &nextPage) << "the part of the next page inside the clip answers";
    EXPECT_EQ(w.hitTest({3, 0}), nullptr) << "the part cut away does not";
    page.setLocalScale({2, 2, 1});
    EXPECT_EQ(w.hitTest({3.5f, 0}), &nextPage) << "the clip scales with its object";
}

TEST_F(EngineObjects, HitTestFindsTheTopmostSwitchedOnArea) {
    auto& cam = w.create("camera");
    cam.add<engine::Camera>().orthographicSize = 8;
    auto make = [&](const char* name, float z) -> engine::TouchArea& {
        auto& o = w.create(name);
        // A lower z is nearer the viewer: -1 lies on top of 0.
        o.setLocalPosition({0, 0, z});
        return o.add<engine::TouchArea>();
    };
    auto& back = make("back", 0);
    auto& front = make("front", -1);
    make("far", 0).gameObject().setLocalPosition({5, 5, 0});
    EXPECT_EQ(w.hitTest({0.2f, -0.3f}), &front.gameObject());
    // An area switched off lets the touch through to the one behind.
    front.on = false;
    EXPECT_EQ(w.hitTest({0.2f, -0.3f}), &back.gameObject());
    EXPECT_EQ(w.hitTest({2, 2}), nullptr);
    const engine::Vec2 screen = w.worldToScreen({1, 1});
    const engine::Vec2 back2 = w.screenToWorld(screen);
    EXPECT_NEAR(back2.x, 1, 1e-4);
    EXPECT_NEAR(back2.y, 1, 1e-4);
}

TEST_F(EngineObjects, SpritesAreDrawnBackToFrontByDepth) {
    w.create("camera").add<engine::Camera>();
    auto sprite = [&](const char* image, float z) {
        auto& o = w.create(image);
        o.setLocalPosition({0, 0, z});
        o.add<engine::SpriteRenderer>().setSprite({image, 1, 1});
        return &o;
    };
    // Front is created before back, so creation order alone would give the wrong result; hidden is
    // nearest of all yet gets no item.
    sprite("front", -1);
    sprite("back", 0);
    sprite("hidden", -2)->get<engine::SpriteRenderer>()->setVisible(false);
    const auto frame = w.buildFrame();
    ASSERT_EQ(frame.items.size(), 2u);
    EXPECT_EQ(frame.items[0].image, "back");
    EXPECT_EQ(frame.items[1].image, "front");
}

// The frame keeps a list of what draws; it must follow activity and destruction at once and keep ties in
// creation order, even for a picture given to an older object after a newer one.
TEST_F(EngineObjects, TheFrameFollowsActivityAndDestructionAndTiesKeepCreationOrder) {
    w.create("camera").add<engine::Camera>();
    auto& holder = w.create("holder");
    auto& older = w.create("older", &holder);
    auto& newer = w.create("newer");
    // The younger object gets its picture first, so a list kept in the order pictures arrive would
    // put it ahead of the older one.
    newer.add<engine::SpriteRenderer>().setSprite({"newer", 1, 1});
    older.add<engine::SpriteRenderer>().setSprite({"older", 1, 1});
    auto images = [&] {
        std::vector<std::string> shown;
        for (const auto& item : w.buildFrame().items) shown.push_back(item.image);
        return shown;
    };
    EXPECT_EQ(images(), (std::vector<std::string>{"older", "newer"}));
    holder.setActive(false);
    EXPECT_EQ(images(), (std::vector<std::string>{"newer"}));
    holder.setActive(true);
    w.destroy(&newer);
    EXPECT_EQ(images(), (std::vector<std::string>{"older"}));
    h.run(1);
    EXPECT_EQ(images(), (std::vector<std::string>{"older"}));
}

// A step builds its frame again only after something marked a change; the renderer, which may add items of
// its own, must get the frame as built each time, and see every kind of change.
TEST(EngineFrames, AFrameIsBuiltAgainAfterEachKindOfChangeAndOnlyThen) {
    // Keeps a copy of what it was given, then adds an item to the frame itself. If the world
    // showed that altered frame again, the unchanged step would arrive with three items instead of
    // two.
    struct Decorating : platform::Renderer {
        void present(platform::Frame& frame) override {
            shown = frame;
            frame.items.emplace_back();
        }
        int screenWidth() const override { return width; }
        int screenHeight() const override { return 960; }
        platform::Frame shown;
        int width = 540;
    } renderer;
    platform::Services services;
    services.renderer = &renderer;
    engine::World w(services);
    w.create("camera").add<engine::Camera>();
    auto& holder = w.create("holder");
    auto& sprite = w.create("sprite", &holder).add<engine::SpriteRenderer>();
    sprite.setSprite({"jewel", 1, 1});
    auto& cover = w.create("cover").add<engine::ScreenTexture>();
    // Half transparent on purpose: at full opacity this plain fill would hide the sprite beneath
    // and leave it out of the frame.
    cover.setOpacity(0.5f);
    auto step = [&] {
        w.step(1.0f / 60);
        return renderer.shown;
    };
    const platform::Frame first = step();
    ASSERT_EQ(first.items.size(), 2u);
    EXPECT_EQ(step(), first) << "an unchanged step shows the frame as built";
    sprite.setAlpha(0.5f);
    EXPECT_FLOAT_EQ(step().items[0].color.a, 0.5f);
    holder.setLocalPosition({1, 0, 0});
    EXPECT_GT(step().items[0].cx, first.items[0].cx);
    // Nothing tells the world of the new width; the step has to notice it through screenWidth().
    renderer.width = 800;
    EXPECT_GT(step().items[1].w, first.items[1].w) << "a wider window";
    holder.setActive(false);
    EXPECT_EQ(step().items.size(), 1u);
}

TEST(EngineFrames, AScreenCoveredInOneColourHidesWhatIsBeneath) {
    struct Case {
        const char* name;
        float opacity;
        std::string image;
        bool clipped;
        int windowWidth;
        std::vector<std::string> drawn;  // back to front; "" is the fill
        bool clearedToTheFill;
    };
    // An opaque fill needs no item of its own: the frame is cleared to its colour, and the board
    // under it is dropped. At 0.99 the board still shows through, a picture may have holes and a
    // clipped fill covers just a part, so in these cases all three are drawn over the camera's
    // background.
    const std::vector<Case> cases = {
        {"an opaque fill", 1, "", false, 540, {"banner"}, true},
        {"an opaque fill in a window wider than the design", 1, "", false, 1280, {"banner"}, true},
        {"a fill not quite opaque", 0.99f, "", false, 540, {"board", "", "banner"}, false},
        {"an opaque picture, which may have holes",
         1,
         "shade",
         false,
         540,
         {"board", "shade", "banner"},
         false},
        {"an opaque fill cut by a clip area", 1, "", true, 540, {"board", "", "banner"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::Headless h;
        engine::World& w = h.world();
        h.renderer.width = c.windowWidth;
        const auto& camera = w.create("camera").add<engine::Camera>();
        w.create("board").add<engine::SpriteRenderer>().setSprite({"board", 1, 1});
        GameObject* area = c.clipped ? &w.create("area") : nullptr;
        if (area) area->add<engine::ClipArea>();
        auto& fill = w.create("shade", area).add<engine::ScreenTexture>();
        fill.setImage(c.image);
        fill.setColor({0.2f, 0.1f, 0, 1});
        fill.setOpacity(c.opacity);
        auto& banner = w.create("banner").add<engine::ScreenTexture>();
        banner.setImage("banner");
        // Puts the banner in front of the fill, so it is drawn in each case.
        banner.setDepth(-1);
        const auto& frame = w.buildFrame();
        std::vector<std::string> drawn;
        for (const auto& item : frame.items) drawn.push_back(item.image);
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(frame.clear == fill.color(), c.clearedToTheFill);
        if (!c.clearedToTheFill) {
            EXPECT_TRUE(frame.clear == camera.background);
        }
    }
}

TEST_F(EngineObjects, AClipAreaCutsItsTreeAndOneFurtherDownCutsWithinIt) {
    auto& cam = w.create("camera").add<engine::Camera>();  // 540 x 960 pixels over 10 units: 96 per unit
    cam.gameObject().setLocalPosition({0, 0, -10});
    auto sprite = [&](const char* name, GameObject* parent) -> GameObject& {
        auto& o = w.create(name, parent);
        o.add<engine::SpriteRenderer>().setSprite({"Sprites/a.svg", 1, 1});
        return o;
    };
    auto& board = sprite("board", nullptr);
    board.setLocalPosition({1, 0, 0});
    // The scale doubles the clip as well: 2 x 1 becomes 4 x 2 units, 384 x 192 pixels at 96 a
    // unit. Its centre is at 1 + 2 * 0.5 = 2 units, so it reaches from 0 to 4.
    board.setLocalScale({2, 2, 1});
    auto& area = board.add<engine::ClipArea>();
    area.width = 2;
    area.height = 1;
    area.offset = {0.5f, 0};
    auto& piece = sprite("piece", &sprite("pieces", &board));
    // Half a unit of the piece's own clip, 2 x 2 units from 3 to 5 units right, lies beyond the board's.
    auto& inner = sprite("inner", &piece).add<engine::ClipArea>();
    inner.offset = {1.5f, 0};
    sprite("outside", nullptr);
    const auto frame = w.buildFrame();
    ASSERT_EQ(frame.items.size(), 5u);
    // The board's area: 4 x 2 units centred 2 units right of the screen's centre.
    const platform::Rect boardRect{270 + 96 * 2 - 192, 480 - 96, 384, 192};
    // A clip area cuts its own object and those below it: here the board, pieces and piece.
    for (int i : {0, 1, 2}) {
        ASSERT_TRUE(frame.items[i].clip) << i;
        EXPECT_EQ(*frame.items[i].clip, boardRect) << i;
    }
    // The inner clip runs from 3 to 5 units and the board's ends at 4. One unit, 96 pixels, is
    // left, from x = 270 + 288 = 558.
    EXPECT_EQ(frame.items[3].clip, (platform::Rect{270 + 96 * 3, 480 - 96, 96, 192}));
    auto& touch = inner.gameObject().add<engine::TouchArea>();
    // Larger than both clips, so that the clips alone decide the hits: 3.5 lies in both, 4.5 in
    // the inner one only.
    touch.width = touch.height = 10;
    EXPECT_EQ(w.hitTest({3.5f, 0}), &inner.gameObject());
    EXPECT_FALSE(w.hitTest({4.5f, 0})) << "touch areas answer only where both clips let them";
    EXPECT_FALSE(frame.items[4].clip);
}

TEST_F(EngineObjects, AHeldButtonSinksAndComesBackToItsOwnSize) {
    w.create("camera").add<engine::Camera>().gameObject().setLocalPosition({0, 0, -10});
    auto& o = w.create("button");
    // Uneven on purpose, so a button that gave both axes one size would be caught.
    o.setLocalScale({2, 3, 1});
    o.add<engine::TouchArea>();
    int clicks = 0;
    auto& b = o.add<engine::Button>();
    b.onClick = [&] { ++clicks; };
    b.setEnabled(false);
    EXPECT_FLOAT_EQ(o.localScale().x, 2) << "switching off an idle button keeps its size";
    b.setEnabled(true);
    h.pressAt({0, 0});
    h.run(1);
    EXPECT_FLOAT_EQ(o.localScale().x, 2 * b.pressedScale);
    EXPECT_FLOAT_EQ(o.localScale().y, 3 * b.pressedScale);
    // Press and release take a frame each, and the pair makes one click.
    h.input.release();
    h.run(1);
    EXPECT_FLOAT_EQ(o.localScale().x, 2);
    EXPECT_FLOAT_EQ(o.localScale().y, 3);
    EXPECT_EQ(clicks, 1);
}

TEST_F(EngineObjects, PreferencesAreWrittenOnlyOnSave) {
    auto& prefs = w.preferences();
    EXPECT_FALSE(prefs.hasKey("music"));
    EXPECT_EQ(prefs.getString("music", "ON"), "ON");
    prefs.setString("music", "OFF");
    prefs.setInt("count", 3);
    // Reads the store behind the preferences, which stays empty until save() although both values
    // are set.
    EXPECT_TRUE(h.memoryPreferences.values.empty());
    EXPECT_TRUE(prefs.save());
    EXPECT_EQ(std::get<std::string>(h.memoryPreferences.values.at("music")), "OFF");
    EXPECT_EQ(prefs.getInt("count"), 3);
    EXPECT_EQ(prefs.getInt("music", 7), 7);  // a text entry read as a number gives the default
}

TEST_F(EngineObjects, RandomRangeIsHalfOpenAndReproducible) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 1000; ++i) {
        // Each generator draws once per round, so the two stay in step and the same seed has to
        // give the same number.
        const int v = a.range(0, 6);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 6);
        ASSERT_EQ(v, b.range(0, 6));
    }
    // An empty range gives its lower bound back.
    EXPECT_EQ(a.range(3, 3), 3);
}

}  // namespace
