// Builds the kept objects once, in one build step, so that every creation step sees its scene fields set.
#include "app/app_shell.hpp"

#include "app/MainGame.hpp"
#include "app/AdAdapterAdmob.hpp"
#include "app/SaveWarning.hpp"
#include "app/privacy_ui.hpp"

namespace app {
namespace {

using namespace Tovrin::Main::App;

// The one place the shell's objects are known by, per world; handles, so they read as none once destroyed.
struct AppShellState {
    AppShell shell;
};

engine::Template mainGameTemplate() {
    return {"MainGame", [](engine::World& w) -> engine::GameObject& {
                auto& o = w.create("MainGame");
                o.add<Tovrin::GameLayer::MainGame>();
                return o;
            }};
}

// Two roots: the application object must not be moved when its creation step keeps it across loads.
engine::GameObject& build(engine::World& w) {
    auto& appObject = w.create("MyApp");
    auto& app = appObject.add<MyApp>();
    app._mainGameTemplate = mainGameTemplate();
    auto& loading = w.create("LoadingCanvas", &appObject);
    auto& cover = loading.add<engine::ScreenTexture>();
    cover.setColor({0.06f, 0.05f, 0.16f, 1});
    cover.setDepth(-100);
    loading.setActive(false);
    app._canvasLoading = &loading;
    app.notice = &buildNotice(w, &appObject);
    appObject.add<SaveWarning>().notice = app.notice;

    auto& adsObject = w.create("MyAds");
    auto& adapter = adsObject.add<AdAdapterAdmob>();
    auto& ads = adsObject.add<MyAds>();
    ads.adAdapter = &adapter;
    ads.GDPRWindow = &buildConsentWindow(w, &adsObject);
    const PrivacyPanelParts panel = buildPrivacyPanel(w, &adsObject, app);
    ads.TrackingStatusNotice = panel.status;
    ads.TrackingSettingsUIButton = panel.settings;
    w.state<AppShellState>().shell = {&app, &ads, ads.GDPRWindow, panel.panel, &app.notice->gameObject()};
    return appObject;
}

}  // namespace

AppShell spawnAppShell(engine::World& world) {
    const AppShell& shell = world.state<AppShellState>().shell;
    if (shell.app) return shell;
    world.instantiate({"MyApp", build});
    world.keepAcrossLoads(&shell.app->gameObject());
    world.keepAcrossLoads(&shell.ads->gameObject());
    return shell;
}

const AppShell& currentAppShell(engine::World& world) { return world.state<AppShellState>().shell; }

void openPrivacyPanel(engine::World& world) {
    const AppShell& shell = world.state<AppShellState>().shell;
    if (shell.privacyPanel) shell.privacyPanel->setActive(true);
}

}  // namespace app
