// The frame order, timed sequences and game time that the game's timing relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/components.hpp"
#include "headless/headless.hpp"

using engine::Behaviour;
using engine::Sequence;

namespace {

// Shared by the Recorders of a test, so that calls on different objects land in one ordered list.
// It is global and outlives a test, which is why the fixture empties it before each.
std::vector<std::string> journal;

class Recorder : public Behaviour {
public:
    explicit Recorder(std::string t) : tag(std::move(t)) {}
    std::string tag;
    void created() override { journal.push_back(tag + ":created"); }
    void enabled() override { journal.push_back(tag + ":enabled"); }
    void firstFrame() override { journal.push_back(tag + ":first"); }
    void frame() override {
        journal.push_back(tag + ":frame");
        if (startSequenceOnFrame) {
            // Cleared before the start, so the second frame() does not begin another probe.
            startSequenceOnFrame = false;
            start("probe", probe());
        }
    }
    void disabled() override { journal.push_back(tag + ":disabled"); }
    void destroyed() override { journal.push_back(tag + ":destroyed"); }
    Sequence probe() {
        journal.push_back(tag + ":sequence-start");
        co_await engine::nextFrame();
        journal.push_back(tag + ":sequence-resumed");
    }
    bool startSequenceOnFrame = false;
};

class Waiter : public Behaviour {
public:
    double resumedAt = -1;
    // 0 before the sequence starts, 1 while it waits, 2 once it has resumed.
    int steps = 0;
    Sequence waitFor(double s) {
        ++steps;
        co_await engine::seconds(s);
        ++steps;
        resumedAt = world().time().time;
    }
};

class Mover : public Behaviour {
public:
    void frame() override {
        auto p = gameObject().localPosition();
        // Ten units per second of game time, so a time scale of zero has to bring smoothDeltaTime
        // to zero for the object to stand still.
        p.x += 10 * world().time().smoothDeltaTime;
        gameObject().setLocalPosition(p);
    }
};

struct EngineFrame : ::testing::Test {
    void SetUp() override { journal.clear(); }
    headless::Headless h;
};

TEST_F(EngineFrame, HooksRunInFrameOrder) {
    auto& a = h.world().create("a").add<Recorder>("a");
    h.world().create("b").add<Recorder>("b");
    a.startSequenceOnFrame = true;
    h.run(2);
    // Both firstFrame() calls come before either frame(). The probe's first part sits between
    // a:frame and b:frame because start() runs it on the spot, and its second part waits until a
    // and b have both had their second frame().
    const std::vector<std::string> expected = {
        "a:created", "a:enabled",        "b:created", "b:enabled", "a:first", "b:first",
        "a:frame",   "a:sequence-start", "b:frame",   "a:frame",   "b:frame", "a:sequence-resumed",
    };
    EXPECT_EQ(journal, expected);
}

TEST_F(EngineFrame, DeactivationAndDestructionCallTheirHooks) {
    auto& o = h.world().create("o");
    o.add<Recorder>("o");
    h.run(1);
    // Drops the entries of the start-up frame. No frame runs after this, so what the journal holds
    // at the end was called inside setActive() and destroy() themselves; destroying an active
    // object disables it first.
    journal.clear();
    o.setActive(false);
    o.setActive(true);
    h.world().destroy(&o);
    EXPECT_EQ(journal, (std::vector<std::string>{"o:disabled", "o:enabled", "o:disabled", "o:destroyed"}));
}

// Behaviours that are not yet due a first frame, or whose step is inherited, must not be passed by.
TEST_F(EngineFrame, ABehaviourStartsWhenItsObjectIsFirstActivatedAndInheritedStepsRun) {
    struct Inherits : Recorder {
        Inherits() : Recorder("inherited") {}
    };
    auto& late = h.world().create("late");
    // Switched off before the Recorder is added, so even created() has to wait: two frames pass
    // without a late entry.
    late.setActive(false);
    late.add<Recorder>("late");
    h.world().create("i").add<Inherits>();
    h.run(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"inherited:created", "inherited:enabled", "inherited:first",
                                                 "inherited:frame", "inherited:frame"}));
    journal.clear();
    late.setActive(true);
    h.run(1);
    // late comes before inherited although it started two frames later: its object and behaviour
    // were made first, and the frame follows that order, not the order of activation.
    EXPECT_EQ(journal, (std::vector<std::string>{"late:created", "late:enabled", "late:first", "late:frame",
                                                 "inherited:frame"}));
}

TEST_F(EngineFrame, FirstStepRunsInsideTheStartCall) {
    auto& w = h.world().create("w").add<Waiter>();
    w.start("wait", w.waitFor(1));
    EXPECT_EQ(w.steps, 1);
}

TEST_F(EngineFrame, WaitResumesInTheFirstFrameAtOrPastItsTime) {
    h.run(1);
    auto& w = h.world().create("w").add<Waiter>();
    const double began = h.world().time().time;
    w.start("wait", w.waitFor(0.2));
    int frames = 0;
    // The limit of 100 turns a wait that never ends into a failed count instead of a hang.
    while (w.resumedAt < 0 && frames < 100) {
        h.run(1);
        ++frames;
    }
    EXPECT_EQ(frames, 12);  // 0.2 s at 60 steps a second
    // Adding up frame steps may round to just under 0.2, hence the small allowance; the upper
    // bound is one frame, the furthest a wait may overshoot.
    EXPECT_GE(w.resumedAt - began, 0.2 - 1e-6);
    EXPECT_LT(w.resumedAt - began, 0.2 + 1.0 / 60);
}

TEST_F(EngineFrame, TimeScaleZeroHoldsWaitsAndMovement) {
    auto& w = h.world().create("w").add<Waiter>();
    auto& mover = h.world().create("m");
    mover.add<Mover>();
    h.run(1);
    w.start("wait", w.waitFor(0.5));
    h.world().setTimeScale(0);
    const float x = mover.localPosition().x;
    h.runSeconds(3);
    EXPECT_EQ(w.steps, 1);
    EXPECT_FLOAT_EQ(mover.localPosition().x, x);
    h.world().setTimeScale(1);
    h.runSeconds(0.6);
    EXPECT_EQ(w.steps, 2);
    // 0.6 s at 10 units a second is 6 units; the tolerance is a little over one frame's travel, 10
    // / 60 or about 0.17.
    EXPECT_NEAR(mover.localPosition().x, x + 6, 0.2);
}

// A modal window owns the back key: the last one opened, and only what is inside it, gets the press.
TEST_F(EngineFrame, ModalWindowsOwnTheBackKeyAndOneThatHoldsTimeStopsGameTime) {
    engine::World& world = h.world();
    auto& scene = world.create("scene");
    auto& panel = world.create("panel");
    auto& button = world.create("button", &panel);
    auto& consent = world.create("consent");
    auto& w = scene.add<Waiter>();
    h.run(1);
    // Presses back, runs the frame that delivers it, then asks each object in turn and stops at
    // the first that is granted it. When none is, the call without an object asks on behalf of the
    // game, with the scene standing for that answer; null means the press was refused to the game
    // too.
    auto backTakenBy = [&](std::initializer_list<engine::GameObject*> askers) -> engine::GameObject* {
        h.input.back();
        h.run(1);
        for (auto* asker : askers)
            if (world.takeBackPress(asker)) return asker;
        return world.takeBackPress() ? &scene : nullptr;
    };
    world.openModal(panel, false);
    EXPECT_EQ(backTakenBy({&scene}), nullptr);
    EXPECT_EQ(backTakenBy({&scene, &button}), &button);
    world.openModal(consent, true);
    EXPECT_EQ(backTakenBy({&button, &consent}), &consent);
    h.input.key(platform::NavKey::Pause);
    h.run(1);
    EXPECT_FALSE(world.takePauseKey()) << "nor does the pause key reach the game beneath";

    w.start("wait", w.waitFor(0.5));
    const double time = world.time().time;
    h.runSeconds(2);
    // Exact equality is meant: game time may not creep at all while the window holds it, even
    // though the scale still reads 1.
    EXPECT_EQ(world.time().time, time);
    EXPECT_EQ(world.time().timeScale, 1) << "the game's own time scale is left as it was";
    EXPECT_EQ(w.steps, 1);
    world.closeModal(consent);
    EXPECT_EQ(backTakenBy({&consent, &button}), &button);
    h.runSeconds(0.6);
    EXPECT_EQ(w.steps, 2) << "the panel does not hold time";
    world.destroy(&panel);
    EXPECT_EQ(backTakenBy({}), &scene) << "a window destroyed while open is closed";
}

TEST_F(EngineFrame, DestroyingAnObjectEndsItsSequencesAndNullsItsHandles) {
    auto& o = h.world().create("o");
    auto& w = o.add<Waiter>();
    engine::Ref<engine::GameObject> ref(&o);
    engine::Ref<Waiter> behaviourRef(&w);
    w.start("wait", w.waitFor(0.1));
    EXPECT_EQ(h.world().scheduler().running().size(), 1u);
    h.world().destroy(&o);
    // The handles must read empty at once, before a frame has run; o and w themselves are not
    // touched again, because their memory goes when the frame ends.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(behaviourRef);
    h.runSeconds(0.5);
    EXPECT_TRUE(h.world().scheduler().running().empty());
}

TEST_F(EngineFrame, SequenceWaitsForAnotherSequence) {
    struct Chain : Behaviour {
        std::vector<int> seen;
        Sequence inner() {
            seen.push_back(1);
            co_await engine::seconds(0.1);
            seen.push_back(2);
        }
        Sequence outer() {
            co_await inner();
            seen.push_back(3);
        }
    };
    auto& c = h.world().create("c").add<Chain>();
    c.start("outer", c.outer());
    // start() runs outer into inner and on to inner's wait, so 1 is already there; 3 has to wait
    // for inner to finish.
    EXPECT_EQ(c.seen, (std::vector<int>{1}));
    h.runSeconds(0.2);
    EXPECT_EQ(c.seen, (std::vector<int>{1, 2, 3}));
}

TEST_F(EngineFrame, AFailingSequenceEndsAloneAndIsLogged) {
    struct Thrower : Behaviour {
        int after = 0;
        Sequence boom() {
            co_await engine::nextFrame();
            throw std::runtime_error("bad step");
        }
        Sequence fine() {
            co_await engine::seconds(0.05);
            ++after;
        }
    };
    auto& t = h.world().create("t").add<Thrower>();
    t.start("boom", t.boom());
    t.start("fine", t.fine());
    h.runSeconds(0.1);
    EXPECT_EQ(t.after, 1);
    EXPECT_TRUE(h.log.contains("sequence 'boom' failed: bad step"));
}

// An injected press holds the pointer where it went down until its release; queued events reach one frame
// each, and a press while held does not go down twice.
TEST_F(EngineFrame, InjectedPointerEventsArriveOnePerFrameAndHoldInBetween) {
    engine::World& w = h.world();
    w.injectPointer(true, {100, 200});
    w.injectPointer(true, {110, 210});
    w.injectPointer(false, {120, 220});
    struct Seen {
        bool down, up, held;
        float x;
    };
    std::vector<Seen> seen;
    for (int i = 0; i < 4; ++i) {
        h.run(1);
        seen.push_back(
            {w.input().pointerDown, w.input().pointerUp, w.input().pointerHeld, w.input().pointer.x});
    }
    // Frame 1 takes the press. Frame 2 takes the second press as a move to 110, since the pointer
    // is already held. Frame 3 gives the release at 120, with held already false. Frame 4 has no
    // event left and x reads 0.
    const Seen expected[] = {{true, false, true, 100},
                             {false, false, true, 110},
                             {false, true, false, 120},
                             {false, false, false, 0}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].down, expected[i].down);
        EXPECT_EQ(seen[i].up, expected[i].up);
        EXPECT_EQ(seen[i].held, expected[i].held);
        EXPECT_EQ(seen[i].x, expected[i].x);
    }
}

}  // namespace
