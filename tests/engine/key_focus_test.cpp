// Keyboard and gamepad focus: where each key goes, and that a select is a finger's press at the focus.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "engine/components.hpp"
#include "engine/focus.hpp"
#include "headless/headless.hpp"

namespace {

using platform::NavKey;

// Nine 50-pixel squares, 100 pixels apart, numbered in reading order.
std::vector<engine::FocusTarget> grid() {
    // Filled row by row, so square i lies in column i % 3 and row i / 3, and an index from
    // moveFocus can be compared with a square's number.
    std::vector<engine::FocusTarget> targets;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            targets.push_back({nullptr, {100.0f * column, 100.0f * row, 50, 50}});
    return targets;
}

// Undoes grid()'s numbering, with i / 3 in whole numbers before the scaling: square 5 is column 2,
// row 1, so its centre is (225, 125).
engine::Vec2 centreOfSquare(int i) { return {100.0f * (i % 3) + 25, 100.0f * (i / 3) + 25}; }

TEST(KeyFocus, EachKeyGoesToTheNeighbourThatWayAndStopsAtTheEdge) {
    const struct {
        int from;
        NavKey key;
        // Empty when no square lies that way; Next and Previous wrap instead, as 8 to 0 and 0 to 8
        // show.
        std::optional<std::size_t> to;
    } cases[] = {
        {4, NavKey::Left, 3},     {4, NavKey::Right, 5},    {4, NavKey::Up, 1},
        {4, NavKey::Down, 7},     {3, NavKey::Left, {}},    {0, NavKey::Up, {}},
        {8, NavKey::Next, 0},     {0, NavKey::Previous, 8}, {2, NavKey::Next, 3},
        {6, NavKey::Right, 7},    {1, NavKey::Down, 4},
    };
    const auto targets = grid();
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " key " << static_cast<int>(c.key));
        EXPECT_EQ(engine::moveFocus(targets, centreOfSquare(c.from), c.key, {}), c.to);
    }
}

TEST(KeyFocus, FromNowhereTheMainButtonComesFirstElseTheNearest) {
    auto targets = grid();
    // The point (230, 30) falls inside square 2, which spans 200 to 250 across and 0 to 50 down.
    EXPECT_EQ(engine::moveFocus(targets, std::nullopt, NavKey::Down, {230, 30}), 2u);
    // Square 7 starts at (100, 200), well away from the point, so picking it shows that the mark
    // outranks distance.
    targets[7].first = true;
    EXPECT_EQ(engine::moveFocus(targets, std::nullopt, NavKey::Down, {230, 30}), 7u);
    EXPECT_EQ(engine::moveFocus({}, std::nullopt, NavKey::Down, {}), std::nullopt);
}

// Counts the presses that reach a button and where they land.
class PressCounter : public engine::Behaviour {
public:
    int presses = 0, releases = 0;
    void frame() override {
        const engine::Input& in = world().input();
        // A press counts only when the hit test returns this very object, so one covered by
        // another touch area stays at its old count. Releases below have no such test: every
        // counter sees each one, wherever it lands.
        if (in.pointerDown && world().hitTest(world().screenToWorld(in.pointer)) == &gameObject()) ++presses;
        if (in.pointerUp) ++releases;
    }
};

struct FocusWorld : ::testing::Test {
    headless::Headless h;
    engine::World& w = h.world();
    engine::GameObject& camera = w.create("camera");
    FocusWorld() { camera.add<engine::Camera>(); }

    // Depth comes from the separate z, and at.z is ignored. A lower z lies nearer the player,
    // which the shade test relies on.
    PressCounter& button(const char* name, engine::Vec3 at, float z = 0) {
        auto& o = w.create(name);
        o.setLocalPosition({at.x, at.y, z});
        o.add<engine::TouchArea>();
        return o.add<PressCounter>();
    }
    void key(NavKey k) {
        h.input.key(k);
        h.run(1);
    }
    // The bright frame round the focus is drawn over everything else.
    bool frameDrawnAround(const engine::GameObject& o) {
        // One strip of the frame is enough: a fill that ends before the button's y begins and is
        // centred within its width. With r.y at 100, a fill at cy 90 and 10 high ends at 95 and
        // counts.
        const platform::Rect r = o.get<engine::TouchArea>()->screenRect(*w.mainCamera());
        const platform::Frame& frame = w.buildFrame();
        return std::any_of(frame.items.begin(), frame.items.end(), [&](const platform::DrawItem& item) {
            return item.kind == platform::DrawItem::Kind::Fill && item.cy + item.h / 2 < r.y &&
                   item.cx > r.x && item.cx < r.x + r.w;
        });
    }
};

TEST_F(FocusWorld, SelectPressesAndReleasesTheFocusedButtonOnlyOnceItIsShown) {
    PressCounter& left = button("left", {-2, 0});
    PressCounter& right = button("right", {2, 0});
    key(NavKey::Select);  // shows where the focus is, presses nothing
    ASSERT_NE(w.keyFocus(), nullptr);
    EXPECT_EQ(left.presses + right.presses, 0);
    key(NavKey::Right);
    EXPECT_EQ(w.keyFocus(), &right.gameObject());
    EXPECT_TRUE(frameDrawnAround(right.gameObject()));
    key(NavKey::Select);
    // Extra frames let the release follow the press before both are counted.
    h.run(2);
    EXPECT_EQ(right.presses, 1);
    EXPECT_EQ(right.releases, 1);
    EXPECT_EQ(left.presses, 0);
}

TEST_F(FocusWorld, APointerPressHidesTheFocusAndAShadeKeepsItOffWhatLiesBeneath) {
    PressCounter& under = button("under", {-2, 0});
    key(NavKey::Down);
    EXPECT_EQ(w.keyFocus(), &under.gameObject());
    h.input.press(500, 900);
    h.run(1);
    EXPECT_FALSE(frameDrawnAround(under.gameObject()));

    auto& shade = w.create("shade");
    shade.setLocalPosition({0, 0, -5});
    auto& block = shade.add<engine::TouchArea>();
    // Wide enough to cover both buttons. At z -5 it lies over the one at 0 and under the dialog
    // button at -6.
    block.width = block.height = 100;
    PressCounter& onTop = button("dialog button", {1, -1}, -6);
    key(NavKey::Left);
    EXPECT_EQ(w.keyFocus(), &onTop.gameObject());
    // The covered button at x -2 is the neighbour to the left of x 1, so this second key would
    // reach it if the shade did not block it.
    key(NavKey::Left);
    EXPECT_EQ(w.keyFocus(), &onTop.gameObject()) << "nothing under the shade takes the focus";
}

}  // namespace
