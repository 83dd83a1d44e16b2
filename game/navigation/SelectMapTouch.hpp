// The level map's input: five group pages with dots; a tap on an open level plays it, the back button or
// back key returns to the world map.
#pragma once

#include "navigation/PageSwipe.hpp"

class SelectMapTouch : public PageSwipe {
public:
    engine::Ref<engine::GameObject> backButton;

    void created() override;

protected:
    int& pageIndex() override;
    int lastPage() const override { return 4; }
    float pageWidth() const override { return 5.5f; }
    std::string preferenceKey() const override;
    void ClickProcess(engine::GameObject& obj) override;
    void backKey() override;

private:
    engine::Sequence waitToloadlevel(engine::Ref<engine::GameObject> obj);
    engine::Sequence waitback(engine::Ref<engine::GameObject> obj);
};
