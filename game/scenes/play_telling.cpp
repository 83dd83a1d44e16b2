// Each piece is built hidden or empty and shows itself from the session; none of them takes a touch.
#include "scenes/play_telling.hpp"

#include "play/ClockFace.hpp"
#include "play/GoalCard.hpp"
#include "play/Menu.hpp"
#include "play/StarGuide.hpp"
#include "play/SwapGuide.hpp"
#include "play/SwapMarker.hpp"
#include "play/TilesCounter.hpp"
#include "scenes/art.hpp"
#include "scenes/clips.hpp"
#include "scenes/common.hpp"
#include "scenes/templates.hpp"

using Tovrin::Main::App::localized;

namespace scenes {
namespace {

using engine::GameObject;
using engine::World;

// The camera shows y from -6.4 to 6.4, so this centre line leaves 1.45 units down to the lower
// edge.
constexpr float kTimeBarY = -4.95f;
const engine::Color kGold{1, 0.85f, 0.45f, 1};

// A picture of the goal: a tile with layers becomes bare, then the star goes down onto its goal.
void mapGoalPicture(World& w, GameObject& row) {
    // x is a picture's centre along the row and size the side of its square; the wider gap between
    // -0.74 and 0.55 parts the tile half from the star half.
    const struct {
        const char* image;
        float x, size, degrees;
    } items[] = {{"cell_3", -2.1f, 0.62f, 0},        {"guide_arrow", -1.42f, 0.42f, 0},
                 {"cell_0", -0.74f, 0.62f, 0},       {"star_gold", 0.55f, 0.66f, 0},
                 {"guide_arrow", 1.25f, 0.42f, -90}, {"star_target", 1.95f, 0.62f, 0}};
    for (const auto& i : items) {
        auto& o = spriteObject(w, i.image, &row, art::sprite(i.image), i.size, i.size);
        o.setLocalPosition({i.x, 0, 0});
        // The arrow picture points right when unturned, so -90 degrees makes the second one point
        // down.
        o.setLocalRotation({0, 0, i.degrees});
    }
}

// The bar filling up, then the next level's star.
void classicGoalPicture(World& w, GameObject& row) {
    // The back spans -2.1 to 0.3 and the fill -2.05 to -0.55, so the bar reads as partly filled
    // from its left end.
    spriteObject(w, "Back", &row, art::sprite("time_bar_back"), 2.4f, 0.42f).setLocalPosition({-0.9f, 0, 0});
    spriteObject(w, "Fill", &row, art::sprite("time_bar"), 1.5f, 0.26f).setLocalPosition({-1.3f, 0, -0.01f});
    spriteObject(w, "Arrow", &row, art::sprite("guide_arrow"), 0.42f, 0.42f).setLocalPosition({0.75f, 0, 0});
    spriteObject(w, "Star", &row, art::sprite("star_gold"), 0.66f, 0.66f).setLocalPosition({1.45f, 0, 0});
}

}  // namespace

// Builds the bar under one root and hands its back and its scaled part to the menu. Only map mode
// goes on to add the clock and the tiles counter to that root.
GameObject& timeBar(World& w, Menu& menu, bool mapMode) {
    // The map mode's bar makes room for the tiles on its left and the seconds on its right.
    const float left = mapMode ? -1.3f : -2.55f, length = mapMode ? 3.5f : 5.6f;
    constexpr float kHeight = 0.3f;
    auto& o = w.create("TimeBar");
    o.setLocalPosition({0, kTimeBarY, -5});
    // The back is larger than the full bar by 0.1 at each end and 0.08 above and below, which
    // leaves a rim.
    auto& back = spriteObject(w, "Back", &o, art::sprite("time_bar_back"), length + 0.2f, kHeight + 0.16f);
    back.setLocalPosition({left + length / 2, 0, 0});
    auto& bar = w.create("Bar", &o);
    bar.setLocalPosition({left, 0, -0.1f});
    // The bar grows from its left end: its picture hangs right of the object that is scaled.
    const float unit = length / Menu::kFullBar;
    // The fill is as wide as one step of scale: at a scale of Menu::kFullBar it covers the whole
    // length, 3.5 in map mode.
    auto& fill = spriteObject(w, "Fill", &bar, art::sprite("time_bar"), unit, kHeight);
    // Half its width to the right puts the fill's left edge on the bar's origin, so scaling leaves
    // that edge in place.
    fill.setLocalPosition({unit / 2, 0, 0});
    auto& icon = spriteObject(w, "Icon", &o, art::sprite(mapMode ? "timer_icon" : "star_gold"), 0.7f, 0.7f);
    icon.setLocalPosition({left - 0.5f, 0, -0.2f});
    // The menu gets the bar and not the fill, because scaling the fill itself would grow it from
    // its centre.
    menu.TimeBar = {&back, &bar};
    if (!mapMode) return o;

    auto& face = o.add<ClockFace>();
    // The box is 1.1 wide around 2.95, so it runs from 2.4 to 3.5: past the back's end at 2.3 and
    // inside the screen's edge at 3.6.
    face.label = &engine::textLabel(w, "Seconds", &o, {2.95f, -0.02f, -0.2f}, 0.4f, 0, {1, 1, 1, 1}, {1.1f, 0.5f});
    face.fill = fill.get<engine::SpriteRenderer>();
    face.icon = &icon;

    auto& tiles = o.add<TilesCounter>();
    auto& tile = spriteObject(w, "Tiles", &o, art::sprite("cell_2"), 0.5f, 0.5f, -0.2f);
    tile.setLocalPosition({-3.15f, 0, -0.2f});
    tiles.icon = tile.get<engine::SpriteRenderer>();
    tiles.tileSprite = {art::sprite("cell_2"), 0.5f, 0.5f};
    tiles.starSprite = {art::sprite("star_gold"), 0.6f, 0.6f};
    // The tile ends at -2.9 and the timer icon begins at -2.15, so this 0.65 wide box has 0.75
    // units to fit in.
    tiles.label =
        &engine::textLabel(w, "TilesLeft", &o, {-2.83f, -0.02f, -0.2f}, 0.4f, -1, {1, 1, 1, 1}, {0.65f, 0.5f});
    return o;
}

// The behaviour sits on the holder and not on the card, so the card can be switched off without
// switching off what has to show it again. Picture and text are the card's children and follow it.
GameObject& goalCard(World& w, bool mapMode) {
    auto& holder = w.create("GoalCard");
    holder.setLocalPosition({0, -2.85f, -8.5f});
    auto& card = spriteObject(w, "Card", &holder, art::sprite("nomove_banner"), 6.9f, 1.9f);
    auto& picture = w.create("Picture", &card);
    picture.setLocalPosition({0, 0.33f, -0.1f});
    if (mapMode) {
        mapGoalPicture(w, picture);
    } else {
        classicGoalPicture(w, picture);
    }
    engine::textLabel(w, "Goal", &card, {0, -0.48f, -0.1f}, 0.25f, 0, kGold, {5.6f, 0.36f})
        .setText(localized(w, mapMode ? "(play) Goal" : "(play) GoalClassic"));
    auto& anim = card.add<engine::Animator>();
    anim.entryClip = clips::cardIn;
    anim.clips = {{"out", clips::cardOut}};
    card.setActive(false);
    auto& goal = holder.add<GoalCard>();
    goal.card = &card;
    goal.animator = &anim;
    return holder;
}

// Without guide, the hand and caption stay as SwapMarker initialises them, so code that uses them
// must allow for a plain marker.
SwapMarker& swapMarker(World& w, GameObject& board, const char* name, bool guide) {
    auto& o = w.create(name, &board);
    auto& marker = o.add<SwapMarker>();
    // Both rings have the same name, so they are told apart by these pointers and not by a search.
    marker.first = &spriteObject(w, "Ring", &o, art::sprite("hint_ring"), 1.12f, 1.12f);
    marker.second = &spriteObject(w, "Ring", &o, art::sprite("hint_ring"), 1.12f, 1.12f);
    marker.arrow = &spriteObject(w, "Arrow", &o, art::sprite("guide_arrow"), 0.62f, 0.62f);
    if (guide) {
        marker.hand = &spriteObject(w, "Hand", &o, art::sprite("guide_hand"), 1.0f, 1.0f);
        auto& caption = spriteObject(w, "Caption", &o, art::sprite("nomove_banner"), 6.6f, 0.85f);
        engine::textLabel(w, "Text", &caption, {0, -0.02f, -0.05f}, 0.27f, 0, kGold, {5.2f, 0.5f})
            .setText(localized(w, "(play) GuideSwap"));
        marker.caption = &caption;
    }
    // Switching off the root hides all its pictures together, and showing the marker takes only
    // this one switch.
    o.setActive(false);
    return marker;
}

// The guide is an active object of its own, outside the board, while the marker it points to
// starts inactive under the board.
void firstSwapGuide(World& w, GameObject& board) {
    auto& guide = w.create("SwapGuide").add<SwapGuide>();
    guide.marker = &swapMarker(w, board, "GuideMarker", true);
}

// Arrow and goal hang directly under the board with no common root, so each is hidden here and has
// to be shown separately.
void starGuide(World& w, GameObject& board) {
    auto& guide = w.create("StarGuide").add<StarGuide>();
    auto& arrow = spriteObject(w, "StarArrow", &board, art::sprite("guide_arrow"), 0.7f, 0.7f);
    arrow.setLocalRotation({0, 0, -90});
    arrow.setActive(false);
    auto& target = spriteObject(w, "StarTarget", &board, art::sprite("star_target"), 1.0f, 1.0f);
    target.setActive(false);
    guide.arrow = &arrow;
    guide.target = &target;
}

}  // namespace scenes
