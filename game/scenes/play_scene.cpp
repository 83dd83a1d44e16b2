// Lays out the play scene: the board slides in from the right under a HUD strip with the pause button.
#include "scenes/play_scene.hpp"

#include "board/CellScript.hpp"
#include "board/JewelSpawn.hpp"
#include "board/Process.hpp"
#include "engine/controls.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "play/PauseUI.hpp"
#include "play/Touch.hpp"
#include "presentation/EffectTimer.hpp"
#include "presentation/Toggles.hpp"
#include "scenes/art.hpp"
#include "scenes/common.hpp"
#include "scenes/templates.hpp"

namespace scenes {
namespace {

using engine::GameObject;
using engine::World;

constexpr float kHudY = 5.35f;

// The screen behind a panel is dimmed by a shade in front of the board and the HUD.
GameObject& dimmedPanel(World& w, const char* name, float plateHeight) {
    auto& o = w.create(name);
    o.setLocalPosition({0, 0, -9});
    auto& shade = spriteObject(w, "Shade", &o, art::sprite("shade"), 7.4f, 13.0f, 0.05f);
    shade.get<engine::SpriteRenderer>()->color.a = 0.6f;
    spriteObject(w, "Plate", &o, art::sprite("panel"), 5.6f, plateHeight, -0.1f);
    return o;
}

// A panel with a title, hidden until the game shows it.
GameObject& panel(World& w, const char* name, const char* title) {
    auto& o = dimmedPanel(w, name, 2.4f);
    textLabel(w, "Title", &o, {0, 0.1f, -0.2f}, 0.55f, 0).text = title;
    o.setActive(false);
    return o;
}

template <class Switch>
void addSwitch(World& w, GameObject* parent, const char* name, const char* icon, float y,
               void (Switch::*change)(bool)) {
    auto& row = w.create(name, parent);
    row.setLocalPosition({0, y, -0.3f});
    auto& picture = spriteObject(w, "Icon", &row, art::sprite(icon), 0.8f, 0.8f);
    picture.setLocalPosition({-1.1f, 0, 0});
    auto& knob = spriteObject(w, "Switch", &row, art::sprite("toggle_on"), 1.6f, 0.8f);
    knob.setLocalPosition({0.7f, 0, 0});
    auto& area = knob.add<engine::TouchArea>();
    area.width = 1.6f;
    area.height = 0.8f;
    auto& toggle = knob.add<engine::Toggle>();
    toggle.onSprite = {art::sprite("toggle_on"), 1.6f, 0.8f};
    toggle.offSprite = {art::sprite("toggle_off"), 1.6f, 0.8f};
    auto& behaviour = knob.add<Switch>();
    behaviour.MyToggle = &toggle;
    toggle.onValueChanged = [target = engine::Ref<Switch>(&behaviour), change](bool on) {
        if (target) (target.get()->*change)(on);
    };
}

GameObject& pausePanel(World& w) {
    auto& o = dimmedPanel(w, "PauseUI", 6.2f);
    textLabel(w, "Title", &o, {0, 2.2f, -0.2f}, 0.6f, 0).text = "Paused";
    addSwitch<ToggleMusic>(w, &o, "Music", "icon_music", 1.0f, &ToggleMusic::SwitchMusic);
    addSwitch<ToggleSound>(w, &o, "Sound", "icon_sound", -0.1f, &ToggleSound::SwitchSound);
    auto& resume = spriteObject(w, "resume", &o, art::sprite("resume"), 1.2f, 1.2f, -0.3f);
    resume.setLocalPosition({0, -1.5f, -0.3f});
    auto& area = resume.add<engine::TouchArea>();
    area.width = area.height = 1.2f;
    textLabel(w, "Hint", &o, {0, -2.45f, -0.3f}, 0.32f, 0).text = "Tap to resume";
    auto& panel = o.add<PauseUI>();
    auto& button = resume.add<engine::Button>();
    button.onClick = [panel = engine::Ref<PauseUI>(&panel)] {
        if (panel) panel->resume();
    };
    o.setActive(false);
    return o;
}

// The HUD hears what the board reports; the handles go quiet when the scene ends.
void connectSignals(PlaySession& session, Menu& menu, MapLoader& loader) {
    session.signals.starLanded = [hud = engine::Ref<Menu>(&menu)] {
        if (hud) hud->Win();
    };
    session.signals.clockPieceCleared = [hud = engine::Ref<Menu>(&menu)](float seconds) {
        if (hud) hud->timeinc(seconds);
    };
    session.signals.classicProgress = [hud = engine::Ref<Menu>(&menu)](std::int64_t points) {
        if (hud) hud->scoreinc(points);
    };
    session.signals.scoreChanged = [screen = engine::Ref<MapLoader>(&loader)] {
        if (screen) screen->Scoreupdate();
    };
}

}  // namespace

void buildPlayScene(World& w) {
    PlaySession& session = playSession(w);
    session = session.nextLevel();
    addCommonObjects(w);

    auto& background = spriteObject(w, "BackGround", nullptr, art::sprite("background_1"), 7.2f, 12.8f, 5);

    auto& board = w.create("Board");
    board.setLocalPosition({kBoardStartX, kBoardY, 0});
    board.setLocalScale({kCellSize, kCellSize, 1});
    auto& panelBack = spriteObject(w, "BoardBack", &board, art::sprite("board_back"), 7.35f, 9.35f, 0.5f);
    panelBack.setLocalPosition({3, 4, 0.5f});
    auto& pieces = w.create("Jewels", &board);
    auto& cells = board.add<CellScript>();
    cells.cell = cellTemplate();
    cells.parent = &board;

    auto& hud = w.create("top");
    hud.setLocalPosition({0, kHudY, -5});
    spriteObject(w, "Plate", &hud, art::sprite("hud_plate"), 7.2f, 1.7f).setLocalPosition({0, 0.2f, 0});
    auto& menu = hud.add<Menu>();
    const engine::Color gold{1, 0.85f, 0.45f, 1};
    auto& scoreLabel = textLabel(w, "Score", &hud, {-3.2f, -0.05f, -0.1f}, 0.5f, -1);
    textLabel(w, "ScoreTitle", &hud, {-3.2f, 0.45f, -0.1f}, 0.28f, -1, gold).text = "SCORE";
    auto& levelLabel = textLabel(w, "Level", &hud, {-0.45f, -0.05f, -0.1f}, 0.5f, 0);
    textLabel(w, "LevelTitle", &hud, {-0.45f, 0.45f, -0.1f}, 0.28f, 0, gold).text = "LEVEL";
    auto& bestLabel = textLabel(w, "Best", &hud, {1.15f, -0.05f, -0.1f}, 0.5f, 0);
    textLabel(w, "BestTitle", &hud, {1.15f, 0.45f, -0.1f}, 0.28f, 0, gold).text = "BEST";

    auto& pause = spriteObject(w, "pause", &hud, art::sprite("pause"), 1.1f, 1.1f, -0.2f);
    pause.setLocalPosition({2.75f, 0, -0.2f});
    auto& pauseArea = pause.add<engine::TouchArea>();
    pauseArea.width = pauseArea.height = 1.1f;

    auto& pauseUI = pausePanel(w);
    auto& winUI = panel(w, "WinUI", "Level complete!");
    auto& loseUI = panel(w, "LoseUI", "Game over");
    menu.WinUI = &winUI;
    menu.LoseUI = &loseUI;

    auto& screen = w.create("Screen");
    auto& loader = screen.add<MapLoader>();
    loader.BackGround = background.get<engine::SpriteRenderer>();
    for (int n = 1; n <= 3; ++n)
        loader.BackGroundSprite.push_back({art::sprite("background_" + std::to_string(n)), 7.2f, 12.8f});
    loader.TextMenu = {&scoreLabel, &bestLabel, &levelLabel};
    auto& error = textLabel(w, "Error", nullptr, {0, 0.4f, -9.5f}, 0.36f, 0, {1, 0.85f, 0.8f, 1});
    spriteObject(w, "Plate", &error.gameObject(), art::sprite("nomove_banner"), 6.6f, 1.6f, 0.1f);
    error.gameObject().setActive(false);
    loader.errorLabel = &error;
    loader.board = &cells;
    loader.hud = &hud;
    auto& process = screen.add<Process>();
    process.setEnabled(false);
    screen.add<EffectTimer>();
    fitToScreen(screen, {&board, &hud});

    auto& spawner = board.add<JewelSpawn>();
    for (int c = 0; c <= 6; ++c) spawner.JewelSprites.push_back({art::jewel(c), 0.88f, 0.88f});
    spawner.jewel = jewelTemplate();
    spawner.parent = &pieces;
    spawner.clock = clockMarkerTemplate();
    spawner.star = starMarkerTemplate();
    process.spawner = &spawner;
    connectSignals(session, menu, loader);

    auto& input = w.create("Touch").add<Touch>();
    input.pausebutton = &pause;
    input.pausesprite = {{art::sprite("pause"), 1.1f, 1.1f}, {art::sprite("pause_pressed"), 1.1f, 1.1f}};
    input.PlayingUI = &hud;
    input.PauseUI = &pauseUI;
    input.LoseUI = &loseUI;
    input.nomove = noMoveBannerTemplate();
    input.vienxanh = selectionFrameTemplate();
}

}  // namespace scenes
