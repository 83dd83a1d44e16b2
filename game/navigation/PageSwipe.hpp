// What the world and level maps share: a press, a sideways move of more than 20 pixels turns the page,
// and a release without one is a tap on the object under the pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"

class StripMove;

class PageSwipe : public engine::Behaviour {
public:
    bool isHold = false;
    engine::Vec3 previuosPosition;
    bool isMove = false;
    engine::Ref<StripMove> worldparent;
    std::vector<engine::Ref<engine::GameObject>> botButton;
    std::vector<engine::Sprite> botButtonSprite;  // [0] another page, [1] the page shown

    void frame() override;
    void TouchProcess();
    engine::GameObject* TouchChecker(engine::Vec2 mouseposition) const;
    virtual void ButtonBotSetting(int index);
    void worldsetposistion(int index);

protected:
    virtual int& pageIndex() = 0;
    virtual int lastPage() const = 0;
    virtual float pageWidth() const = 0;
    virtual std::string preferenceKey() const = 0;
    virtual void ClickProcess(engine::GameObject& obj) = 0;
    virtual void backKey() = 0;
    // Shows the page that was last seen on this screen.
    void restorePage();

private:
    engine::Sequence refreshPreMousePosition();
    void turnTo(int page);
};
