// The world map's input: three world pages with dots and titles; a tap on an open world opens its
// level map, the back button or back key brings up the home menu.
#pragma once

#include <array>
#include <vector>

#include "navigation/PageSwipe.hpp"

class WorldTouch : public PageSwipe {
public:
    static constexpr float kPageWidth = 5;  // from one world's centre to the next, in world units

    engine::Ref<engine::TextLabel> title;
    std::vector<std::string> titles;  // each world's title
    // Known by their handles: a world's button and the lock that takes its taps while it is closed.
    std::array<engine::Ref<engine::GameObject>, 3> worldButtons;
    std::array<engine::Ref<engine::GameObject>, 3> worldLocks;
    engine::Ref<engine::GameObject> backButton;

    void created() override;
    void ButtonBotSetting(int index) override;

protected:
    int& pageIndex() override;
    int lastPage() const override { return 2; }
    float pageWidth() const override { return kPageWidth; }
    std::string preferenceKey() const override { return "WORLD"; }
    void ClickProcess(engine::GameObject& obj) override;
    void backKey() override;

private:
    engine::Sequence waitback(engine::Ref<engine::GameObject> obj);
};
