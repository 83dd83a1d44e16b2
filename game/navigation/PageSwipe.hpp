// What the world and level maps share: a press, a sideways move of more than 20 pixels turns the page,
// and a release without one is a tap on the object under the pointer.
#pragma once

#include <string>
#include <vector>

#include "engine/components.hpp"
#include "engine/world.hpp"

class StripMove;
namespace Tovrin::Main::App {
class Notice;
}

class PageSwipe : public engine::Behaviour {
public:
    bool isHold = false;
    engine::Vec3 previuosPosition;
    bool isMove = false;
    engine::Ref<StripMove> worldparent;
    std::vector<engine::Ref<engine::GameObject>> botButton;
    std::vector<engine::Sprite> botButtonSprite;  // [0] another page, [1] the page shown
    // The line that tells what opens a closed world or level.
    engine::Ref<Tovrin::Main::App::Notice> lockedLine;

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
    // A closed world or level answers a tap: it shakes, and the line says what opens it. The text is a
    // translation term whose "{0}" becomes the number given.
    void refuse(engine::GameObject& closed, const std::string& term, int number);

private:
    engine::Sequence refreshPreMousePosition();
    engine::Sequence shake(engine::Ref<engine::GameObject> closed, engine::Vec3 rest, int id);
    void turnTo(int page);
    engine::Ref<engine::GameObject> shaken_;
    engine::Vec3 shakenRest_;
    int shakes_ = 0;
};
