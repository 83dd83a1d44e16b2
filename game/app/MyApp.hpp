// The application object: lifecycle flags, the launch counter, device settings and the store links.
#pragma once

#include <string>

#include "app/Singleton.hpp"
#include "engine/components.hpp"

namespace Tovrin::Main::App {

class Notice;

// The launch is counted once per process, that is once per world.
struct MyAppState {
    bool _isLaunchCounted = false;
    int _appLaunchCnt = 0;
};

class MyApp : public Tovrin::Utils::Singleton<MyApp> {
public:
    static constexpr const char* FullName = "Tovrin.Main.App.MyApp";

    // Set with the scene; each may be absent.
    engine::Template _mainGameTemplate;
    engine::Ref<engine::GameObject> _canvasLoading;
    engine::Ref<engine::GameObject> _cameraLoading;
    // Tells the player what a share on the desktop did.
    engine::Ref<Notice> notice;

    bool IsStarted() const { return isStarted_; }
    bool IsEnabled() const { return isEnabled_; }
    bool IsPaused() const { return isPaused_; }
    bool IsOnFocus() const { return isOnFocus_; }
    bool IsDestroying() const { return isDestroying_; }
    bool IsApplicationQuitting() const { return isApplicationQuitting_; }

    static bool IsActive(engine::World& world);
    static bool IsActiveForce(engine::World& world);
    static int AppLaunchCnt(engine::World& world);
    static bool IsFirstLaunch(engine::World& world) { return AppLaunchCnt(world) == 1; }
    static bool IsRated(engine::World& world);

    void ShowRate();
    void ShowMoreGames();
    void ShowPolicy();
    void ShowAndroidShare();
    std::string ToString() const;

    void created() override;
    void enabled() override;
    void disabled() override { isEnabled_ = false; }
    void firstFrame() override;
    void frame() override;
    void destroyed() override;

private:
    static void CountLaunch(engine::World& world);
    bool isInstance() const { return singletonState(world())._instance.get() == this; }
    engine::Sequence InitAfterStart();
    void ShareAndroidMy(const std::string& body, const std::string& subject);
    void openLink(const char* what, const std::string& address);

    bool isStarted_ = false, isEnabled_ = false, isPaused_ = false, isOnFocus_ = true;
    bool isDestroying_ = false, isApplicationQuitting_ = false;
};

}  // namespace Tovrin::Main::App
