// Layout of the shell's panels, in front of every scene's own dialogs, in the game's panel style.
#include "app/privacy_ui.hpp"

#include "app/LocalizedText.hpp"
#include "app/MyAds.hpp"
#include "app/MyApp.hpp"
#include "app/UpdatePrivacyUI.hpp"
#include "engine/screen_fit.hpp"

namespace Tovrin::Main::App {
namespace {

using engine::GameObject;
using engine::World;

// In front of the play scene's dialogs and their shades.
constexpr float kWindowZ = -15.7f;
constexpr float kPanelZ = -15.6f;
const engine::Color kGold{1, 0.85f, 0.45f, 1};
const engine::Color kText{0.9f, 0.92f, 1, 1};

std::string sprite(const char* name) { return std::string("Sprites/") + name + ".svg"; }

GameObject& picture(World& w, const char* name, GameObject* parent, const char* image, float width,
                    float height, engine::Vec3 at) {
    auto& o = w.create(name, parent);
    o.setLocalPosition(at);
    o.add<engine::SpriteRenderer>().setSprite({sprite(image), width, height});
    return o;
}

// Fitted to box, in the units of its parent.
engine::TextLabel& text(World& w, const char* name, GameObject* parent, const char* term, engine::Vec3 at,
                        float size, engine::Color color, engine::Vec2 box) {
    auto& label = engine::textLabel(w, name, parent, at, size, 0, color, box);
    if (term) label.gameObject().add<LocalizedText>().term = term;
    return label;
}

// The screen behind is dimmed, and presses on it stop at the shade.
GameObject& modal(World& w, const char* name, GameObject* parent, float z, float plateWidth,
                  float plateHeight) {
    auto& o = w.create(name, parent);
    o.setLocalPosition({0, 0, z});
    auto& shade = picture(w, "Shade", &o, "shade", 7.4f, 13.0f, {0, 0, 0.05f});
    shade.get<engine::SpriteRenderer>()->setAlpha(0.7f);
    auto& block = shade.add<engine::TouchArea>();
    block.width = 7.4f;
    block.height = 13.0f;
    auto& cover = shade.add<engine::CoverWindow>();
    cover.picture = shade.get<engine::SpriteRenderer>();
    cover.block = &block;
    picture(w, "Plate", &o, "panel", plateWidth, plateHeight, {0, 0, -0.01f});
    o.setActive(false);
    return o;
}

PanelButton& button(World& w, const char* name, GameObject* parent, const char* term, engine::Vec3 at,
                    float width, const char* plate = "button_choice") {
    constexpr float kHeight = 0.95f;
    auto& o = picture(w, name, parent, plate, width, kHeight, at);
    auto& area = o.add<engine::TouchArea>();
    area.width = width;
    area.height = kHeight;
    auto& b = o.add<PanelButton>();
    b.plate = o.get<engine::SpriteRenderer>();
    b.label =
        &text(w, "Label", &o, term, {0, 0.02f, -0.01f}, 0.3f, {1, 1, 1, 1}, {0.86f * width, kHeight - 0.2f});
    return b;
}

// While shown, the window owns the back key, which closes it or, when it must be answered, does nothing; the
// press of the frame it opened in does nothing either.
class ModalWindow : public engine::Behaviour {
public:
    bool holdsTime = false;
    bool closesOnBack = false;

    void enabled() override {
        openedAt_ = world().time().frameCount;
        world().openModal(gameObject(), holdsTime);
    }
    void disabled() override { world().closeModal(gameObject()); }
    void frame() override {
        if (world().takeBackPress(&gameObject()) && closesOnBack && world().time().frameCount != openedAt_)
            gameObject().setActive(false);
    }

private:
    std::uint64_t openedAt_ = 0;
};

}  // namespace

GameObject& buildConsentWindow(World& w, GameObject* parent) {
    auto& o = modal(w, "GDPRWindow", parent, kWindowZ, 6.6f, 8.4f);
    picture(w, "Icon", &o, "icon_privacy", 1.3f, 1.3f, {0, 3.05f, -0.02f});
    text(w, "Title", &o, "(consent) Title", {0, 2.05f, -0.02f}, 0.52f, kGold, {5.6f, 0.65f});
    text(w, "Body", &o, "(consent) Text", {0, 0.3f, -0.02f}, 0.27f, kText, {5.5f, 2.8f});
    auto answer = [&w](bool allowed) {
        return [&w, allowed] {
            if (auto* ads = MyAds::Instance(w)) ads->SetUserAnswerOnTracking(allowed);
        };
    };
    button(w, "allow", &o, "(consent) Allow", {-1.5f, -1.9f, -0.02f}, 2.85f).onClick = answer(true);
    button(w, "refuse", &o, "(consent) Refuse", {1.5f, -1.9f, -0.02f}, 2.85f).onClick = answer(false);
    text(w, "Note", &o, "(consent) Note", {0, -3.05f, -0.02f}, 0.26f, {kText.r, kText.g, kText.b, 0.75f},
         {5.5f, 0.8f});
    // Whatever asked for it waits for the answer, and so does the game beneath.
    o.add<ModalWindow>().holdsTime = true;
    return o;
}

PrivacyPanelParts buildPrivacyPanel(World& w, GameObject* parent, MyApp& app) {
    auto& o = modal(w, "PrivacyPanel", parent, kPanelZ, 6.6f, 6.6f);
    picture(w, "Icon", &o, "icon_privacy", 1.1f, 1.1f, {0, 2.35f, -0.02f});
    text(w, "Title", &o, "(privacy) Title", {0, 1.5f, -0.02f}, 0.5f, kGold, {5.6f, 0.6f});
    picture(w, "StatusBack", &o, "status_plate", 5.8f, 1.3f, {0, 0.45f, -0.02f});
    auto& status =
        text(w, "TrackingStatusNotice", &o, nullptr, {0, 0.45f, -0.03f}, 0.26f, kText, {5.0f, 1.1f});
    auto& settings =
        button(w, "TrackingSettingsUIButton", &o, "(privacy) Settings", {0, -0.85f, -0.02f}, 4.8f);
    settings.onClick = [&w] {
        if (auto* ads = MyAds::Instance(w)) ads->ButtounShowGDPRWindow();
    };
    button(w, "policy", &o, "(privacy) Policy", {-1.25f, -2.1f, -0.02f}, 2.3f, "button_plain").onClick =
        [app = engine::Ref<MyApp>(&app)] {
            if (app) app->ShowPolicy();
        };
    auto& close = button(w, "close", &o, "(privacy) Close", {1.25f, -2.1f, -0.02f}, 2.3f, "button_plain");
    close.onClick = [panel = engine::Ref<GameObject>(&o)] {
        if (panel) panel->setActive(false);
    };
    o.add<ModalWindow>().closesOnBack = true;
    o.add<UpdatePrivacyUI>();
    return {&o, &status, &settings};
}

Notice& buildNotice(World& w, GameObject* parent) {
    auto& o = w.create("Notice", parent);
    o.setLocalPosition({0, -4.6f, -15.8f});
    picture(w, "Plate", &o, "nomove_banner", 6.8f, 1.1f, {0, 0, 0.01f});
    auto& notice = o.add<Notice>();
    notice.label = &text(w, "Text", &o, nullptr, {0, 0.02f, 0}, 0.26f, kText, {6.4f, 0.9f});
    o.setActive(false);
    return notice;
}

}  // namespace Tovrin::Main::App
