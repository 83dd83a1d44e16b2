// Every screen in every language, with the texts measured in the shipped font: each text must lie on the
// picture beneath it (its plate or button), or on the screen where there is none.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Notice.hpp"
#include "app/shell_services.hpp"
#include "app/app_shell.hpp"
#include "headless/headless.hpp"
#include "navigation/GlobalConsts.hpp"
#include "navigation/MainMenu.hpp"
#include "navigation/WorldTouch.hpp"
#include "play/MapLoader.hpp"
#include "play/Menu.hpp"
#include "play/Touch.hpp"
#include "presentation/CallOut.hpp"
#include "scenes/flow.hpp"
#include "scenes/home_scene.hpp"
#include "sdl2/font.hpp"
#include "sdl2/house_ads.hpp"
#include "state/PlaySession.hpp"
#include "state/ProcessWide.hpp"

using Brisella::Scripts::Touch;

namespace {

using Tovrin::Main::App::localized;

// Runs the game headless once per language, brings up its screens one by one and reports the texts
// that stick out. For a world, strays() gathers the visible labels, draws each into an item,
// measures it with boxOf(), finds its picture with plateOf() and lets leaves() compare the two;
// Screens::check() turns each result into a failure. The adverts have no object tree, so
// advertStrays() goes by the drawing order of a frame instead. Game, adverts and checks share one
// font object, so that their measurements agree.
const char* const kLanguages[] = {"en", "de", "fr", "es", "it", "pl", "nl", "pt"};

// Opened at the first call and kept for the whole run, so the pointers handed to the game and the
// adverts stay good.
sdl2::Font& shippedFont() {
    static sdl2::Font font(std::filesystem::path(STARFALL_RESOURCE_DIR) / "Fonts/DejaVuSans-Bold.ttf");
    return font;
}

struct Box {
    float left, top, right, bottom;
    // Edges count as inside, so a box contains itself.
    bool contains(const Box& b) const {
        return b.left >= left && b.right <= right && b.top >= top && b.bottom <= bottom;
    }
    bool contains(float x, float y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << "]";
}

// For a picture cx is the middle; for a text it is the anchor that align names. A text 100 wide at
// cx 200 spans 200 to 300 with a negative align, 100 to 200 with a positive one and 150 to 250
// with zero. Its width comes from the font, not from item.w. Both kinds are centred on cy.
Box boxOf(const platform::DrawItem& item) {
    if (item.kind != platform::DrawItem::Kind::Text)
        return {item.cx - item.w / 2, item.cy - item.h / 2, item.cx + item.w / 2, item.cy + item.h / 2};
    const auto size = shippedFont().measure(item.text, item.h);
    const float left = item.align < 0   ? item.cx
                       : item.align > 0 ? item.cx - size.width
                                        : item.cx - size.width / 2;
    return {left, item.cy - size.height / 2, left + size.width, item.cy + size.height / 2};
}

// A plate's rim is no place for text: a text keeps this share of the plate's size off each edge.
constexpr float kRim = 0.02f;
constexpr float kSlack = 1;  // a pixel of rounding
const Box kScreen{0, 0, 540, 960};

// Returns an empty string when the text fits, else the line for the failure message.
std::string leaves(const platform::DrawItem& text, const Box& box, const std::string& on, const Box& plate) {
    // A plate of 200 by 50 keeps 3 pixels free at the sides (4 less the slack) and none above and
    // below (1 less 1). On a side shorter than 50 the rim turns negative, and a text may stick out
    // by less than a pixel.
    const float rimX = kRim * (plate.right - plate.left) - kSlack,
                rimY = kRim * (plate.bottom - plate.top) - kSlack;
    const Box allowed{plate.left + rimX, plate.top + rimY, plate.right - rimX, plate.bottom - rimY};
    if (allowed.contains(box)) return {};
    std::ostringstream line;
    line << '"' << text.text << "\" " << box << " leaves " << on << " " << plate;
    return line.str();
}

// The texts of the adverts' frame that leave the opaque picture drawn nearest beneath their middle.
std::vector<std::string> advertStrays(const platform::Frame& frame) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < frame.items.size(); ++i) {
        const platform::DrawItem& text = frame.items[i];
        if (text.kind != platform::DrawItem::Kind::Text) continue;
        const Box box = boxOf(text);
        const float midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
        Box plate = kScreen;
        std::string on = "the screen";
        // Starts at the item just before the text and walks back to the first, so the first hit is
        // the picture drawn last beneath it. The test comes before the decrement, which keeps the
        // unsigned index from wrapping at zero.
        for (std::size_t j = i; j-- > 0;) {
            const platform::DrawItem& under = frame.items[j];
            if (under.kind != platform::DrawItem::Kind::Sprite || !boxOf(under).contains(midX, midY))
                continue;
            plate = boxOf(under);
            on = under.image;
            break;
        }
        if (auto stray = leaves(text, box, on, plate); !stray.empty()) found.push_back(stray);
    }
    return found;
}

// The item a component draws, as the frame records it.
platform::DrawItem drawn(const engine::Drawable& drawable, const engine::Camera& camera) {
    engine::FrameBuilder builder;
    builder.camera = &camera;
    drawable.draw(builder);
    // A component that draws nothing gives a default item; of several entries the first one
    // counts.
    return builder.used ? builder.entries[0].item : platform::DrawItem{};
}

// A label's plate is the smallest opaque picture that lies beneath its middle, found on its own object's
// children first, then on its parent and the parent's children, and so on up; a label with none is free.
std::optional<platform::DrawItem> plateOf(const engine::GameObject& label, float midX, float midY,
                                          const engine::Camera& camera, const engine::World& world) {
    const auto opaqueUnder = [&](const engine::GameObject& o) -> std::optional<platform::DrawItem> {
        const auto* sprite = o.get<engine::SpriteRenderer>();
        // Below an alpha of 0.8 a picture is no plate: a dimming layer at 0.5 is passed over and
        // the search goes on to what lies further out.
        if (!o.activeInHierarchy() || !sprite || !sprite->visible() || sprite->color().a < 0.8f) return {};
        platform::DrawItem item = drawn(*sprite, camera);
        if (item.image.empty() || !boxOf(item).contains(midX, midY)) return {};
        return item;
    };
    const auto smallest = [&](const std::vector<engine::GameObject*>& objects) {
        std::optional<platform::DrawItem> best;
        // The smallest wins because plates nest: for a label over both a 200 by 60 button and a
        // 500 by 800 panel, the button is the one to stay on. On equal areas the earlier object is
        // kept.
        for (const engine::GameObject* o : objects)
            if (auto item = opaqueUnder(*o); item && (!best || item->w * item->h < best->w * best->h))
                best = item;
        return best;
    };
    // Direct children, no deeper: a picture further down a neighbouring branch is not considered.
    const auto childrenOf = [](const engine::GameObject& o) {
        std::vector<engine::GameObject*> children;
        for (int i = 0; i < o.childCount(); ++i) children.push_back(o.child(i));
        return children;
    };
    if (auto own = smallest(childrenOf(label))) return own;
    // At the first level the parent's children include the label's own object, so a sprite on that
    // object counts here. A nearer level with a match ends the search, even if a smaller picture
    // lies further up.
    for (const engine::GameObject* level = label.parent(); level; level = level->parent()) {
        std::vector<engine::GameObject*> around = childrenOf(*level);
        // The list holds non-const pointers; the cast changes nothing, as the objects are just
        // read.
        around.push_back(const_cast<engine::GameObject*>(level));
        if (auto found = smallest(around)) return found;
    }
    // No ancestor gave a plate, so the other root objects get their turn, without their children.
    return smallest(world.roots());
}

// An inactive object cuts off its whole subtree. Labels that are empty or faded to an alpha of
// 0.05 or less are left out, since there is nothing to see.
void labelsUnder(engine::GameObject& o, std::vector<const engine::TextLabel*>& labels) {
    if (!o.activeInHierarchy()) return;
    if (const auto* label = o.get<engine::TextLabel>();
        label && !label->text().empty() && label->color().a > 0.05f)
        labels.push_back(label);
    for (int i = 0; i < o.childCount(); ++i) labelsUnder(*o.child(i), labels);
}

// The texts on show that leave their plates, or the screen where they have none; a text wholly off the
// screen is a page out of view.
std::vector<std::string> strays(engine::World& world) {
    // The world must hold a camera by now; the pointer is used unchecked.
    const engine::Camera& camera = *world.firstOfType<engine::Camera>();
    std::vector<const engine::TextLabel*> labels;
    for (engine::GameObject* root : world.roots()) labelsUnder(*root, labels);
    std::vector<std::string> found;
    for (const engine::TextLabel* label : labels) {
        const platform::DrawItem text = drawn(*label, camera);
        const Box box = boxOf(text);
        // Just the texts wholly outside are skipped. One that is cut by the screen's edge goes on
        // to be measured and reported.
        if (box.right < kScreen.left || box.left > kScreen.right || box.bottom < kScreen.top ||
            box.top > kScreen.bottom)
            continue;
        const float midX = (box.left + box.right) / 2, midY = (box.top + box.bottom) / 2;
        const auto plate = plateOf(label->gameObject(), midX, midY, camera, world);
        // A plate wider than the screen shows only as far as the screen.
        Box within = plate ? boxOf(*plate) : kScreen;
        // A background from -30 to 570 becomes 0 to 540 here. Without the cut, a text could run
        // off the screen and still count as on its plate.
        within = {std::max(within.left, kScreen.left), std::max(within.top, kScreen.top),
                  std::min(within.right, kScreen.right), std::min(within.bottom, kScreen.bottom)};
        const std::string on = label->gameObject().name() + " on " + (plate ? plate->image : "the screen");
        if (auto stray = leaves(text, box, on, within); !stray.empty()) found.push_back(stray);
    }
    return found;
}

// One headless game in one language, with the scenes registered and the shell spawned before
// anything is loaded.
class Screens {
public:
    explicit Screens(const char* language) : language_(language), h(options(language)) {
        scenes::registerScenes(h.world());
        app::spawnAppShell(h.world());
    }
    engine::World& world() { return h.world(); }
    void seconds(double s) { h.runSeconds(s); }
    // The tenth of a second lets the new scene run some frames before a check looks at it.
    void load(const char* scene) {
        world().loadSceneNow(scene);
        seconds(0.1);
    }
    // Checks what the screen shows now, under the given name.
    void check(const std::string& screen) {
        // ADD_FAILURE does not end the test, so a single run lists the strays of all screens and
        // languages.
        for (const std::string& stray : strays(world()))
            ADD_FAILURE() << language_ << ", " << screen << ": " << stray;
    }

private:
    std::string language_;

public:
    headless::Headless h;

private:
    // Static because it runs while the members are still being initialised.
    static headless::Options options(const char* language) {
        headless::Options o;
        o.language = language;
        o.textMetrics = &shippedFont();
        return o;
    }
};

// The shell's windows lie over the scenes, and their labels would be gathered along with the
// screen's own. The test hides them again after the loads and checks them by themselves.
void hideShell(engine::World& world) {
    const app::AppShell shell = app::spawnAppShell(world);
    shell.consentWindow->setActive(false);
    shell.privacyPanel->setActive(false);
}

TEST(ScreenTexts, EveryTextStaysOnItsPlateInEveryLanguage) {
    for (const char* language : kLanguages) {
        Screens s(language);
        engine::World& w = s.world();
        s.load(scenes::kLoadingScene);
        s.check("loading");
        // Nothing is loaded here: the loading scene moves on by itself, and after this wait the
        // home screen is up.
        s.seconds(4.3);
        hideShell(w);
        s.check("home");
        processWide(w).MainMenu.Instance->showSettings();
        // Waits until the panel has eased in; measured on the way, its labels would not be in
        // their final place.
        s.seconds(0.6);
        s.check("settings");

        const app::AppShell shell = app::spawnAppShell(w);
        app::openPrivacyPanel(w);
        s.seconds(0.6);
        // Each pair is a status and an optional second sentence, joined as the loop below does:
        // "Enabled" with "Restart" gives the one text, a full stop and a space, then the other.
        // The English "Restart" text begins with a line break, so that status has a further line
        // to fit in.
        for (const auto& [term, more] : std::vector<std::pair<const char*, const char*>>{
                 {"(privacy) FetchingSettings", nullptr},
                 {"(privacy) Enabled", "(privacy) ChangeSystem"},
                 {"(privacy) Disabled", "(privacy) ChangeSystem"},
                 {"(privacy) Enabled", "(privacy) Restart"},
                 {"(privacy) Disabled", "(privacy) Restart"}}) {
            std::string status = localized(w, term);
            if (more) status += ". " + localized(w, more);
            // Written straight into the label and checked with no frame in between, so the game
            // cannot replace it first. This reaches all five statuses without bringing about the
            // states behind them.
            shell.ads->TrackingStatusNotice->setText(status);
            s.check(std::string("privacy panel, ") + term + (more ? more : ""));
        }
        shell.privacyPanel->setActive(false);
        shell.consentWindow->setActive(true);
        s.seconds(0.6);
        s.check("consent window");
        shell.consentWindow->setActive(false);
        for (const char* term : {"(share) Copied", "(share) Failed"}) {
            // Checked at once, while the notice is still up.
            shell.app->notice->show(localized(w, term));
            s.check(std::string("notice ") + term);
        }

        s.load(GlobalConsts::SCENE_WORD_SELECT);
        hideShell(w);
        // The three pages are turned in the same scene; pages that are wholly off the screen drop
        // out in strays().
        for (int page = 0; page < 3; ++page) {
            w.firstOfType<WorldTouch>()->ButtonBotSetting(page);
            s.check("world map, page " + std::to_string(page + 1));
        }
        for (int world = 0; world < 3; ++world) {
            // The world is chosen before the load, so that the level map comes up for it. The
            // index starts at 0, the name in the message at 1.
            processWide(w).WorldData.world = world;
            s.load(GlobalConsts::SCENE_MAP_SELECT);
            hideShell(w);
            s.check("level map of world " + std::to_string(world + 1));
        }

        // Level 1 stands for play from the map and level 0 for the classic mode.
        for (const int level : {1, 0}) {
            const std::string mode = level ? "map play" : "classic play";
            scenes::startLevel(w, level, true);
            // Early enough to catch the level banner; the three seconds after its check let it go
            // before the plain play screen is measured.
            s.seconds(0.8);
            hideShell(w);
            s.check(mode + ", level banner");
            s.seconds(3);
            s.check(mode);
            // Puts the banner up from the object that Touch holds for it, without playing to a
            // board that has no moves. It is destroyed after its check, so that it does not show
            // up in the later ones.
            engine::GameObject* banner = w.instantiate(w.firstOfType<Touch>()->nomove);
            s.seconds(0.4);
            s.check(mode + ", no more moves");
            w.destroy(banner);
            auto& praise = *w.firstOfType<CallOut>();
            // Calls the praise directly at three combo steps, with no matches played.
            for (const int step : {3, 6, 9}) {
                praise.reached(step);
                s.seconds(0.3);
                s.check(mode + ", praise at combo " + std::to_string(step));
            }
            // Gives the last praise time to go before the dialogs are measured.
            s.seconds(2);
            const Touch& touch = *w.firstOfType<Touch>();
            // The dialogs are switched on directly, without a pause, a win or a loss, and one at a
            // time, so that no check sees the labels of two. The objects are looked up after
            // startLevel(), since each start brings new ones.
            for (engine::GameObject* dialog :
                 {touch.PauseUI.get(), w.firstOfType<Menu>()->WinUI.get(), touch.LoseUI.get()}) {
                dialog->setActive(true);
                s.seconds(0.6);  // panels ease in
                s.check(mode + ", " + dialog->name());
                dialog->setActive(false);
            }
            // The error label is filled by hand with a sample level name, so no broken level file
            // is needed.
            engine::TextLabel& error = *w.firstOfType<MapLoader>()->errorLabel;
            error.gameObject().setActive(true);
            error.setText(localized(w, "(play) LevelUnreadable", "3-99"));
            s.check(mode + ", a level that cannot be read");
            error.gameObject().setActive(false);
        }
    }
}

// The house adverts draw their own items over the game's, so their words are checked on their own frames.
TEST(ScreenTexts, TheHouseAdvertsWordsStayOnTheirPlatesInEveryLanguage) {
    for (const char* language : kLanguages) {
        headless::RecordingLog log;
        headless::Options languageOnly;
        languageOnly.language = language;
        // This game is never run; it lends the adverts its text table in the language under test.
        headless::Headless texts(languageOnly);
        sdl2::HouseAds ads(false, log, texts.world().appShell().localization);
        // Set before anything is drawn, so the adverts lay out their words with the font that
        // boxOf() measures with.
        ads.measureTextsWith(&shippedFont());
        auto banner = ads.createBanner("unit", platform::BannerPosition::Bottom);
        banner->load({});
        banner->show();
        // Loading advances by ticks, not by the clock, so the test needs no waiting. The banner
        // stays on show while both cards are drawn, and its words are checked with each of them.
        for (int i = 0; i < sdl2::HouseAds::kLoadFrames; ++i) ads.tick();
        // The card alternates between its two promotions.
        for (int card = 0; card < 2; ++card) {
            auto interstitial = ads.createInterstitial("unit", {});
            interstitial->load({});
            for (int i = 0; i <= sdl2::HouseAds::kLoadFrames; ++i) ads.tick();
            interstitial->show();
            platform::Frame frame;
            // The size matches kScreen, against which a text without a picture is measured.
            ads.decorate(frame, 540, 960);
            for (const std::string& stray : advertStrays(frame))
                ADD_FAILURE() << language << ", advert card " << card << ": " << stray;
            // A press ends each card's turn before the next one is created.
            platform::InputState press;
            press.pointerDown = true;
            ads.intercept(press);
        }
    }
}

}  // namespace
