// The application object follows the back end's window, focus, pause and quit events.
#include "app/MyApp.hpp"

#include <memory>

#include "app/MainGame.hpp"
#include "app/MySource.hpp"
#include "app/Notice.hpp"
#include "app/shell_services.hpp"
#include "platform/android_bridge.hpp"

namespace Tovrin::Main::App {
namespace {

constexpr int kFrameRate = 60;

void setActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (object) object->setActive(on);
}

}  // namespace

bool MyApp::IsActive(engine::World& world) {
    const MyApp* app = singletonState(world)._instance.get();
    return app && app->isStarted_ && app->isEnabled_ && !app->isDestroying_ && !app->isApplicationQuitting_;
}

bool MyApp::IsActiveForce(engine::World& world) {
    const MyApp* app = singletonState(world)._instance.get();
    return IsActive(world) && app->isOnFocus_ && !app->isPaused_;
}

int MyApp::AppLaunchCnt(engine::World& world) {
    CountLaunch(world);
    return world.state<MyAppState>()._appLaunchCnt;
}

bool MyApp::IsRated(engine::World& world) { return world.preferences().hasKey(MySource::RatedKey); }

void MyApp::CountLaunch(engine::World& world) {
    MyAppState& state = world.state<MyAppState>();
    if (state._isLaunchCounted) return;
    state._isLaunchCounted = true;
    auto& preferences = world.preferences();
    state._appLaunchCnt = static_cast<int>(preferences.getInt(MySource::AppLaunchCounterKey, 0)) + 1;
    preferences.setInt(MySource::AppLaunchCounterKey, state._appLaunchCnt);
    preferences.save();
}

void MyApp::created() {
    if (Instance(world()) == this) {
        isDestroying_ = isApplicationQuitting_ = isStarted_ = isEnabled_ = isPaused_ = false;
        isOnFocus_ = true;
    }
    CountLaunch(world());
    setActive(_canvasLoading, true);
    setActive(_cameraLoading, true);
    auto& device = world().device();
    device.setRunInBackground(false);
    device.setScreenSleep(false);
    device.setVSync(false);
    device.setTargetFrameRate(kFrameRate);
    // Release builds keep their log to themselves.
    if (!device.isDevelopmentBuild()) engine::log::setSink(&engine::log::silent());
}

void MyApp::enabled() {
    if (isInstance()) isEnabled_ = true;
}

void MyApp::firstFrame() {
    if (!isInstance()) return;
    isStarted_ = true;
    start("MyApp.InitAfterStart", InitAfterStart());
}

void MyApp::frame() {
    const engine::Input& in = world().input();
    isOnFocus_ = in.hasFocus;
    isPaused_ = in.appPaused;
    if (in.quitRequested) isApplicationQuitting_ = true;
}

void MyApp::destroyed() {
    Singleton<MyApp>::destroyed();
    isDestroying_ = true;
}

engine::Sequence MyApp::InitAfterStart() {
    engine::Ref<GameLayer::MainGame> mainGame = world().firstOfType<GameLayer::MainGame>();
    if (!mainGame && _mainGameTemplate) {
        if (auto* made = world().instantiate(_mainGameTemplate, &gameObject()))
            mainGame = made->get<GameLayer::MainGame>();
    }
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    CountLaunch(world());
    if (mainGame) mainGame->StartGame();
    for (int frame = 3; frame <= 5; ++frame) co_await engine::nextFrame();
    setActive(_canvasLoading, false);
    setActive(_cameraLoading, false);
}

void MyApp::openLink(const char* what, const std::string& address) {
    if (address.empty()) {
        engine::log::warning("No address is set for ", what, "; see settings.ini");
        return;
    }
    world().device().openAddress(address);
}

void MyApp::ShowRate() {
    openLink("the app's store page", MySource::ApplicationLink(world()));
    world().preferences().setInt(MySource::RatedKey, MySource::RatedValue);
    world().preferences().save();
}

void MyApp::ShowMoreGames() { openLink("the developer's store page", MySource::StoreLink(world())); }

void MyApp::ShowPolicy() { openLink("the privacy policy", MySource::PolicyLink(world())); }

void MyApp::ShowAndroidShare() {
    const std::string subject = localized(world(), "(share) Title");
    const std::string body =
        localized(world(), "(share) Description") + " \n" + MySource::ApplicationLink(world());
    if (world().appShell().android) {
        ShareAndroidMy(body, subject);
        return;
    }
    // The desktop has no share sheet: the text goes to the clipboard, to paste wherever the player likes.
    auto* clipboard = world().appShell().clipboard;
    const bool copied = clipboard && clipboard->setText(subject + "\n" + body);
    if (!copied) engine::log::warning("The share text could not be put on the clipboard");
    if (notice) notice->show(localized(world(), copied ? "(share) Copied" : "(share) Failed"));
}

void MyApp::ShareAndroidMy(const std::string& body, const std::string& subject) {
    auto& bridge = *world().appShell().android;
    const auto intentClass = bridge.findClass("android.content.Intent");
    const auto intent = intentClass->create();
    intent->call("setAction", {intentClass->staticText("ACTION_SEND")});
    intent->call("setType", {std::string("text/*")});
    intent->call("putExtra", {intentClass->staticText("EXTRA_SUBJECT"), subject});
    intent->call("putExtra", {intentClass->staticText("EXTRA_TEXT"), body});
    const auto playerClass = bridge.findClass(bridge.playerClassName());
    const auto activity = playerClass->staticObject("currentActivity");
    const auto chooser =
        intentClass->callStatic("createChooser", {intent.get(), std::string("Select sharing app")});
    activity->call("startActivity", {chooser.get()});
}

std::string MyApp::ToString() const {
    return engine::log::join("...\nIsStarted=", boolText(isStarted_), "\nIsEnabled=", boolText(isEnabled_),
                             "\nIsPaused=", boolText(isPaused_), "\nIsOnFocus=", boolText(isOnFocus_),
                             "\nIsDestroying=", boolText(isDestroying_),
                             "\nIsApplicationQuitting=", boolText(isApplicationQuitting_));
}

}  // namespace Tovrin::Main::App
