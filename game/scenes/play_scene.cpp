// Lays out the play scene: the board slides in from the right under a HUD strip with the pause button.
#include "scenes/play_scene.hpp"

#include "app/app_shell.hpp"
#include "board/CellScript.hpp"
#include "board/Editor.hpp"
#include "board/JewelSpawn.hpp"
#include "board/Process.hpp"
#include "play/AutoPlayer.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "play/SwapMarker.hpp"
#include "play/Touch.hpp"
#include "presentation/CallOut.hpp"
#include "presentation/CameraShake.hpp"
#include "presentation/EffectTimer.hpp"
#include "scenes/art.hpp"
#include "scenes/clips.hpp"
#include "scenes/common.hpp"
#include "scenes/home_menu.hpp"
#include "scenes/play_dialogs.hpp"
#include "scenes/play_telling.hpp"
#include "scenes/templates.hpp"
#include "state/ProcessWide.hpp"

using Brisella::Scripts::Editor;
using Brisella::Scripts::Touch;
using Tovrin::Main::App::localized;

namespace scenes {
namespace {

using engine::GameObject;
using engine::World;

constexpr float kHudY = 5.35f;

// Praise for a long cascade, over the board's middle.
CallOut& callOut(World& w) {
    auto& o = w.create("CallOut");
    o.setLocalPosition({0, 0.6f, -9});
    auto& praise = o.add<CallOut>();
    // Its pop grows it by a fifth, and it must still fit the screen then.
    constexpr engine::Vec2 kBox{5.8f, 1.3f};
    praise.shadow = &engine::textLabel(w, "Shadow", &o, {0.05f, -0.06f, 0}, 1.0f, 0, {0.25f, 0.08f, 0.3f, 0}, kBox);
    praise.word = &engine::textLabel(w, "Word", &o, {0, 0, -0.05f}, 1.0f, 0, {1, 0.86f, 0.35f, 0}, kBox);
    praise.words = {localized(w, "(praise) Great"), localized(w, "(praise) Superb"),
                    localized(w, "(praise) Stellar")};
    auto& anim = o.add<engine::Animator>();
    anim.clips = {{"show", clips::callOut}};
    praise.animator = &anim;
    return praise;
}

// The HUD hears what the board reports; the handles go quiet when the scene ends.
void connectSignals(PlaySession& session, Menu& menu, MapLoader& loader, CallOut& praise,
                    CameraShake& shake) {
    session.signals.blasted = [view = engine::Ref<CameraShake>(&shake)] {
        if (view) view->kick();
    };
    session.signals.cascadeStep = [words = engine::Ref<CallOut>(&praise)](int step) {
        if (words) words->reached(step);
    };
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

    auto& background = backdrop(w, "BackGround", art::sprite("background_1"), 5);

    // The board slides in from beyond the design screen's right edge, so it is cut to the design screen:
    // a wider window's margins show only the backdrop.
    auto& stage = designArea(w, "Stage");
    auto& board = w.create("Board", &stage);
    board.setLocalPosition({kBoardStartX, kBoardY, 0});
    board.setLocalScale({kCellSize, kCellSize, 1});
    auto& panelBack = spriteObject(w, "BoardBack", &board, art::sprite("board_back"), 7.35f, 9.35f, 0.5f);
    panelBack.setLocalPosition({3, 4, 0.5f});
    auto& pieces = w.create("Jewels", &board);
    // New pieces fall in from behind the frame's top edge instead of over the HUD.
    auto& inner = pieces.add<engine::ClipArea>();
    inner.width = 7.1f;
    inner.height = 9.1f;
    inner.offset = {3, 4};
    auto& cells = board.add<CellScript>();
    cells.cell = cellTemplate();
    cells.parent = &board;
    cells.builtScale = kCellSize;

    auto& hud = w.create("top");
    hud.setLocalPosition({0, kHudY, -5});
    spriteObject(w, "Plate", &hud, art::sprite("hud_plate"), 7.2f, 1.7f).setLocalPosition({0, 0.2f, 0});
    auto& menu = hud.add<Menu>();
    const engine::Color gold{1, 0.85f, 0.45f, 1};
    // Three columns, evenly spaced between the screen's left edge and the pause button.
    constexpr float kColumns[] = {-2.55f, -0.7f, 1.15f};
    constexpr engine::Vec2 kValueBox{1.75f, 0.6f}, kTitleBox{1.75f, 0.34f};
    const auto column = [&](const char* name, const char* title, const char* term,
                            int at) -> engine::TextLabel& {
        engine::textLabel(w, title, &hud, {kColumns[at], 0.45f, -0.1f}, 0.28f, 0, gold, kTitleBox)
            .setText(localized(w, term));
        return engine::textLabel(w, name, &hud, {kColumns[at], -0.05f, -0.1f}, 0.5f, 0, {1, 1, 1, 1}, kValueBox);
    };
    auto& scoreLabel = column("Score", "ScoreTitle", "(hud) Score", 0);
    auto& levelLabel = column("Level", "LevelTitle", "(hud) Level", 1);
    auto& bestLabel = column("Best", "BestTitle", "(hud) Best", 2);

    auto& pause = spriteObject(w, "pause", &hud, art::sprite("pause"), 1.1f, 1.1f, -0.2f);
    pause.setLocalPosition({2.75f, 0, -0.2f});
    auto& pauseArea = pause.add<engine::TouchArea>();
    pauseArea.width = pauseArea.height = 1.1f;

    auto& bar = timeBar(w, menu, session.mapMode());
    // The strip below the time bar: the advert banner covers it when one shows.
    spriteObject(w, "LowerPlate", nullptr, art::sprite("lower_plate"), 7.2f, 1.1f, 4)
        .setLocalPosition({0, -5.85f, 4});

    auto& pauseUI = pausePanel(w);
    auto& winUI = winPanel(w);
    auto& loseUI = losePanel(w, session.mapMode());
    // Fitted as one about the screen's middle, so each dialog still eases in at its own scale.
    auto& dialogs = w.create("Dialogs");
    for (GameObject* dialog : {&pauseUI, &winUI, &loseUI}) dialog->setParent(&dialogs);
    menu.WinUI = &winUI;
    menu.LoseUI = &loseUI;

    auto& screen = w.create("Screen");
    auto& loader = screen.add<MapLoader>();
    loader.BackGround = background.get<engine::SpriteRenderer>();
    for (int n = 1; n <= 3; ++n)
        loader.BackGroundSprite.push_back(
            {art::sprite("background_" + std::to_string(n)), kDesignWidth, kDesignHeight});
    loader.TextMenu = {&scoreLabel, &bestLabel, &levelLabel};
    loader.lv = {levelBannerTemplate(), levelNumberTemplate()};
    for (int d = 0; d <= 9; ++d)
        loader.numbersprite.push_back({art::sprite("digit_" + std::to_string(d)), 0.6f, 1.0f});
    auto& error =
        engine::textLabel(w, "Error", nullptr, {0, 0.4f, -9.5f}, 0.36f, 0, {1, 0.85f, 0.8f, 1}, {6.0f, 1.3f});
    spriteObject(w, "Plate", &error.gameObject(), art::sprite("nomove_banner"), 6.6f, 1.6f, 0.1f);
    error.gameObject().setActive(false);
    loader.errorLabel = &error;
    loader.board = &cells;
    loader.hud = &hud;
    auto& process = screen.add<Process>();
    process.setEnabled(false);
    screen.add<EffectTimer>();
    std::vector<engine::Ref<GameObject>> fitted{&board, &hud, &bar, &dialogs, &error.gameObject()};
    // A classic game's later levels start live, straight from the one before: only its first is told.
    const int level = session.MapLoader.MapPlayer ? session.MapLoader.MapPlayer->Level : 1;
    if (session.mapMode() || level == 1) fitted.push_back(&goalCard(w, session.mapMode()));
    fitToScreen(screen, std::move(fitted));

    auto& spawner = board.add<JewelSpawn>();
    for (int c = 0; c <= 6; ++c) spawner.JewelSprites.push_back({art::jewel(c), 0.88f, 0.88f});
    spawner.jewel = jewelTemplate();
    spawner.parent = &pieces;
    spawner.clock = clockMarkerTemplate();
    spawner.star = starMarkerTemplate();
    process.spawner = &spawner;
    loader.spawner = &spawner;
    process.star = starMarkerTemplate();
    process.stareff = flyingStarTemplate();
    connectSignals(session, menu, loader, callOut(w), w.find("Main Camera")->add<CameraShake>());
    Editor::connect(w);

    // A classic game's "menu" brings the home menu up over the board.
    processWide(w).MainMenu.IsMainMenu = false;
    addHomeMenu(w, false);

    auto& input = w.create("Touch").add<Touch>();
    input.pausebutton = &pause;
    input.pausesprite = {{art::sprite("pause"), 1.1f, 1.1f}, {art::sprite("pause_pressed"), 1.1f, 1.1f}};
    input.PlayingUI = &hud;
    input.PauseUI = &pauseUI;
    input.LoseUI = &loseUI;
    input.nomove = noMoveBannerTemplate();
    input.vienxanh = selectionFrameTemplate();
    input.hintMarker = &swapMarker(w, board, "HintMarker", false);
    input.spawner = &spawner;
    if (session.mapMode()) {
        starGuide(w, board);
        if (level == 1) firstSwapGuide(w, board);
    }

    // After the input, so that each of its presses is read in the frame after it was made.
    if (autoPlaySettings(w).on) {
        auto& player = w.create("AutoPlayer").add<AutoPlayer>();
        player.WinUI = &winUI;
        player.LoseUI = &loseUI;
        player.ConsentWindow = app::currentAppShell(w).consentWindow;
    }

    // The advert banner sits over the strip below the board while the level is played.
    if (auto* ads = Tovrin::Main::App::MyAds::Instance(w)) ads->ShowBanner();
}

}  // namespace scenes
