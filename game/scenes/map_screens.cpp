// Pages sit 5 (worlds) and 5.5 (level groups) strip units apart, so a strip at minus that many units per
// page brings the page into view; swipes slide the strips.
#include "scenes/map_screens.hpp"

#include <array>
#include <string>

#include "app/Notice.hpp"
#include "navigation/SelectMapTouch.hpp"
#include "navigation/StripMove.hpp"
#include "navigation/WorldData.hpp"
#include "navigation/WorldTouch.hpp"
#include "navigation/level.hpp"
#include "progress/DataLoader.hpp"
#include "scenes/clips.hpp"
#include "scenes/common.hpp"
#include "scenes/home_menu.hpp"
#include "scenes/widgets.hpp"
#include "state/ProcessWide.hpp"

using Tovrin::Main::App::localized;

namespace scenes {
namespace {

using engine::GameObject;
using engine::World;

const engine::Color kGold{1, 0.85f, 0.45f, 1};
const char* const kWorldNames[] = {"(map) World1", "(map) World2", "(map) World3"};

// A button that swells when pressed; the touch behaviours switch the animation on.
GameObject& pressable(World& w, GameObject* parent, const char* name, const std::string& picture,
                      float size) {
    auto& o = spriteObject(w, name, parent, art::sprite(picture), size, size);
    auto& area = o.add<engine::TouchArea>();
    area.width = area.height = size;
    auto& animator = o.add<engine::Animator>();
    animator.entryClip = clips::bannerPop;
    animator.setEnabled(false);
    return o;
}

std::vector<engine::Ref<GameObject>> pageDots(World& w, int pages, float y) {
    std::vector<engine::Ref<GameObject>> dots;
    for (int i = 0; i < pages; ++i) {
        auto& dot = spriteObject(w, "Dot", nullptr, art::sprite("dot_off"), 0.34f, 0.34f, -1);
        dot.setLocalPosition({0.55f * (static_cast<float>(i) - (pages - 1) / 2.0f), y, -1});
        dots.push_back(&dot);
    }
    return dots;
}

std::vector<engine::Sprite> dotSprites() {
    return {{art::sprite("dot_off"), 0.34f, 0.34f}, {art::sprite("dot_on"), 0.34f, 0.34f}};
}

// The back button in the screen's top left corner, held by an object at the top's middle: fitting the
// holder to a narrow window brings the button in with the edge instead of leaving it half outside.
GameObject& backButtonCorner(World& w, const char* name) {
    auto& corner = w.create("BackCorner");
    corner.setLocalPosition({0, 5.55f, -2});
    auto& back = pressable(w, &corner, name, "button_back", 1.0f);
    back.setLocalPosition({-2.8f, 0, 0});
    return corner;
}

engine::Template levelButtonTemplate() {
    return {"level1", [](World& w) -> GameObject& {
                auto& o = pressable(w, nullptr, "level1", "level_open", 0.95f);
                auto& stars = spriteObject(w, "Stars", &o, art::sprite("stars_0"), 0.8f, 0.28f, -0.1f);
                stars.setLocalPosition({0, -0.53f, -0.1f});
                engine::textLabel(w, "Number", &o, {0, 0.02f, -0.1f}, 0.4f, 0, {1, 1, 1, 1}, {0.78f, 0.5f});
                // A warm glow behind the level the player has reached.
                auto& marker = spriteObject(w, "Current", &o, art::sprite("star_glow"), 1.55f, 1.55f, 0.05f);
                marker.setActive(false);
                auto& closed = w.create(level::kClosedArea, &o);
                auto& closedArea = closed.add<engine::TouchArea>();
                closedArea.width = closedArea.height = 0.95f;
                closed.setActive(false);
                auto& button = o.add<level>();
                button.marker = &marker;
                button.closedArea = &closed;
                button.star = stars.get<engine::SpriteRenderer>();
                button.mapsprite = {{art::sprite("level_open"), 0.95f, 0.95f},
                                    {art::sprite("level_closed"), 0.95f, 0.95f}};
                for (int n = 0; n <= 3; ++n)
                    button.starSprite.push_back({art::sprite("stars_" + std::to_string(n)), 0.8f, 0.28f});
                return o;
            }};
}

// The line under the page dots that says what opens a closed world or level, clear of the plate's stars.
Tovrin::Main::App::Notice& lockedLine(World& w) {
    auto& o = w.create("LockedLine");
    o.setLocalPosition({0, -5.55f, -3});
    spriteObject(w, "Plate", &o, art::sprite("nomove_banner"), 6.6f, 1.0f, 0.01f);
    auto& line = o.add<Tovrin::Main::App::Notice>();
    line.label = &engine::textLabel(w, "Text", &o, {0, 0.02f, 0}, 0.26f, 0, {0.9f, 0.92f, 1, 1}, {5.2f, 0.8f});
    o.setActive(false);
    return line;
}

}  // namespace

constexpr float kWorldSize = 4.2f;  // a world's picture, in world units

void buildWorldSelect(World& w) {
    addCommonObjects(w);
    backdrop(w, "Background", art::sprite("background_2"), 5);
    auto& screen = w.create("Screen");
    // Clear of the back button in the top left corner.
    auto& heading = engine::textLabel(w, "Heading", nullptr, {0, 4.35f, -2}, 0.5f, 0, kGold, {4.4f, 0.6f});
    heading.setText(localized(w, "(map) WorldMap"));
    auto& title = engine::textLabel(w, "WorldTitle", nullptr, {0, 3.45f, -2}, 0.46f, 0, {1, 1, 1, 1}, {6.6f, 0.56f});

    // Fitted as a whole about the screen's middle, so every page comes to rest centred; a wider window's
    // margins show no world sliding by.
    auto& page = designArea(w, "WorldPage");
    auto& strip = w.create("Worlds", &page);
    strip.setLocalPosition({0, -0.8f, 0});
    auto& slide = strip.add<WorldMove>();
    auto& loader = screen.add<DataLoader>();
    std::array<engine::Ref<engine::GameObject>, 3> worldButtons, worldLocks;
    for (int i = 0; i < 3; ++i) {
        const std::string name = "World" + std::to_string(i + 1);
        auto& world = pressable(w, &strip, name.c_str(), "world_" + std::to_string(i + 1), kWorldSize);
        world.setLocalPosition({WorldTouch::kPageWidth * static_cast<float>(i), 0.3f, 0});
        // While the world is closed its lock takes the taps, to say what opens it.
        auto& lock = spriteObject(w, "Lock", &world, art::sprite("lock"), 1.5f, 1.5f, -0.2f);
        auto& lockArea = lock.add<engine::TouchArea>();
        lockArea.width = lockArea.height = kWorldSize;
        auto& counter = engine::textLabel(w, "Counter", &world, {0, -2.55f, -0.2f}, 0.44f, 0, kGold, {3.6f, 0.55f});
        counter.setText("0/99");
        loader.worlds[std::size_t(i)] = &world;
        worldButtons[std::size_t(i)] = &world;
        worldLocks[std::size_t(i)] = &lock;
    }
    auto& touch = screen.add<WorldTouch>();
    touch.worldButtons = worldButtons;
    touch.worldLocks = worldLocks;
    touch.worldparent = &slide;
    touch.botButton = pageDots(w, 3, -4.6f);
    touch.botButtonSprite = dotSprites();
    touch.title = &title;
    for (const char* name : kWorldNames) touch.titles.push_back(localized(w, name));
    auto& back = backButtonCorner(w, "back");
    touch.backButton = back.child(0);
    auto& line = lockedLine(w);
    touch.lockedLine = &line;
    addHomeMenu(w, false);
    fitToScreen(screen, {&page, &back, &line.gameObject()});
}

void buildMapSelect(World& w) {
    addCommonObjects(w);
    const int shown = processWide(w).WorldData.world;
    backdrop(w, "Background", art::sprite("background_" + std::to_string(shown + 1)), 5);
    auto& screen = w.create("Screen");
    // Centred, so the title stays clear of the first world's moon at the top right.
    engine::textLabel(w, "Heading", nullptr, {0, 5.75f, -2}, 0.42f, 0, kGold, {4.4f, 0.5f})
        .setText(localized(w, "(map) World", std::to_string(shown + 1)));
    engine::textLabel(w, "WorldTitle", nullptr, {0, 5.2f, -2}, 0.34f, 0, {1, 1, 1, 1}, {4.4f, 0.42f})
        .setText(localized(w, kWorldNames[std::clamp(shown, 0, 2)]));

    // The level strip's own units are a cell apart; the map scales them to fill the screen. Its origin is
    // the grid's middle column line, so fitting it to a narrower window keeps the grid centred.
    constexpr float kMapScale = 1.4f, kMapTop = 3.3f;
    auto& map = w.create("Map");
    map.setLocalPosition({0, kMapTop, 0});
    map.setLocalScale({kMapScale, kMapScale, 1});
    // Only the page in view shows, however wide the window: the clip is the design screen in map units.
    auto& mapArea = map.add<engine::ClipArea>();
    mapArea.width = kDesignWidth / kMapScale;
    mapArea.height = kDesignHeight / kMapScale;
    mapArea.offset = {0, -kMapTop / kMapScale};
    // The columns stand at -1 to 2, half a column right of the middle.
    auto& grid = w.create("Grid", &map);
    grid.setLocalPosition({-0.5f, 0, 0});
    auto& strip = w.create("Groups", &grid);
    strip.setLocalPosition({0, 0.09f, -1});
    auto& slide = strip.add<GroupMove>();
    auto& data = screen.add<WorldData>();
    data.levelTemplate = levelButtonTemplate();
    for (int g = 0; g < 5; ++g) {
        auto& group = w.create("Group", &strip);
        group.setLocalPosition({5.5f * static_cast<float>(g), 0, 0});
        data.groupparent[std::size_t(g)] = &group;
    }
    auto& touch = screen.add<SelectMapTouch>();
    touch.worldparent = &slide;
    touch.botButton = pageDots(w, 5, -4.75f);
    touch.botButtonSprite = dotSprites();
    auto& back = backButtonCorner(w, "btn_back");
    touch.backButton = back.child(0);
    auto& line = lockedLine(w);
    touch.lockedLine = &line;
    fitToScreen(screen, {&map, &back, &line.gameObject()});
}

}  // namespace scenes
