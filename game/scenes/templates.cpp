// Sizes are chosen so that, with the scales the game applies, each picture covers what it should on a cell.
#include "scenes/templates.hpp"

#include <cmath>
#include <string>

#include "board/Cell.hpp"
#include "board/Jewel.hpp"
#include "play/StarMove.hpp"
#include "scenes/art.hpp"
#include "scenes/clips.hpp"
#include "scenes/common.hpp"

using Tovrin::Main::App::localized;

namespace scenes {
namespace {

using engine::GameObject;
using engine::Template;
using engine::World;

// Cells are scaled (1.98, 1.945) by the board build; their pictures are drawn for one cell after that.
constexpr float kCellScaleX = 1.98f, kCellScaleY = 1.945f;

// Gives an object an animator that has the clip as its entry. With on false the animator is added
// but disabled, as for the overlays and the star's glow, so the clip waits until the component is
// enabled.
engine::Animator& animated(GameObject& o, engine::Animator::NamedClip entry, bool on = true) {
    auto& a = o.add<engine::Animator>();
    a.entryClip = entry;
    a.setEnabled(on);
    return a;
}

// The size is divided by the cell's scale and by the overlay's own, so that both together bring it
// back to one unit. Ice is made 1 / (1.98 * 0.4) = 1.263 wide, and 1.263 * 0.4 * 1.98 is 1 again.
// The lambda copies the name and image pointers, not their text, so pass literals or strings that
// outlive the template.
Template overlay(const char* name, const char* image, float scaleX, float scaleY) {
    return {name, [=](World& w) -> GameObject& {
                auto& o = spriteObject(w, name, nullptr, art::sprite(image), 1.0f / (kCellScaleX * scaleX),
                                       1.0f / (kCellScaleY * scaleY));
                // Disabled, so that the overlay stays whole until its break is wanted.
                animated(o, clips::overlayBreak, false);
                return o;
            }};
}

// The plain case: one picture that plays its clip from the moment it is made. The pointers are
// kept as in overlay, so the same rule on string lifetime holds.
Template effect(const char* name, const char* image, float w, float h, engine::Animator::NamedClip clip) {
    return {name, [=](World& world) -> GameObject& {
                auto& o = spriteObject(world, name, nullptr, art::sprite(image), w, h);
                animated(o, clip);
                return o;
            }};
}

// The bolt flickers along its line; over it a straight beam lights the whole line and fades first.
Template lightningTemplate(const char* name, const char* image, const char* beam, float w, float h) {
    return {name, [=](World& world) -> GameObject& {
                auto& o = spriteObject(world, name, nullptr, art::sprite(image), w, h);
                animated(o, clips::flicker);
                // The direction is read from the size: 7.2 by 1.0 is a row and gets a 7.0 by 0.8
                // beam, while 1.0 by 9.0 is a column and gets 0.8 by 8.8. Equal sides would count
                // as a column.
                const bool row = w > h;
                // The beam has its own animator, because it fades by a different clip from the
                // bolt's; as a child it still moves with the bolt.
                animated(spriteObject(world, "Beam", &o, art::sprite(beam), row ? 7.0f : 0.8f,
                                      row ? 0.8f : 8.8f, -0.05f),
                         clips::beam);
                return o;
            }};
}

// Explosion and ring start at the same size but run separate clips at the same time, hence an
// animator on each.
Template blastTemplate() {
    return {"Boom", [](World& w) -> GameObject& {
                auto& o = spriteObject(w, "Boom", nullptr, art::sprite("explosion"), 3.2f, 3.2f);
                animated(o, clips::blast);
                animated(spriteObject(w, "Ring", &o, art::sprite("blast_ring"), 3.2f, 3.2f, -0.05f),
                         clips::ring);
                return o;
            }};
}

// A special's marker over its whole jewel, with the flash it forms with.
Template special(const char* name, const char* image, float size, bool sheen = false) {
    return {name, [=](World& w) -> GameObject& {
                auto& o = spriteObject(w, name, nullptr, art::sprite(image), size, size);
                // The sheen spins by its own animator, so the marker under it does not turn.
                if (sheen)
                    animated(spriteObject(w, "Sheen", &o, art::sprite("sheen"), size, size, -0.01f),
                             clips::spin);
                // In front of both marker and sheen. It is child 0 without a sheen and child 1
                // with one, so its index is not fixed.
                spriteObject(w, "Flash", &o, art::sprite("jewel_flash"), size, size, -0.02f);
                animated(o, clips::specialForm);
                return o;
            }};
}

// The line marker is drawn along x; the game turns it 110 degrees for a row and 20 for a column, so the
// picture sits at 70 degrees inside its marker and ends up lying along its line.
Template lineMarkerTemplate() {
    return {"Line", [](World& w) -> GameObject& {
                auto& o = w.create("Line");
                auto& pic = spriteObject(w, "Picture", &o, art::sprite("marker_line"), 0.92f, 0.92f);
                // The game's turn goes on the root and adds to this one: 110 + 70 = 180 lies along
                // x, 20 + 70 = 90 along y. Turning the root here instead would be lost once the
                // game sets its angle.
                pic.setLocalRotation({0, 0, 70});
                spriteObject(w, "Flash", &o, art::sprite("jewel_flash"), 0.92f, 0.92f, -0.02f);
                animated(o, clips::specialForm);
                return o;
            }};
}

// The picture is in a child, apart from the root that carries the clip. It starts as the score of
// 10; the pictures in the jewel's NumberSprite have the same size and can replace it.
Template numberTemplate() {
    return {"Number", [](World& w) -> GameObject& {
                auto& o = w.create("Number");
                spriteObject(w, "Render", &o, art::sprite("score_10"), 0.9f, 0.45f);
                animated(o, clips::scorePop);
                return o;
            }};
}

}  // namespace

// Puts the object at x = y = 0 of its parent, or at the top level when parent is null. A later
// setLocalPosition replaces z as well, so callers that move the object must give its depth again.
GameObject& spriteObject(World& world, const std::string& name, GameObject* parent, const std::string& image,
                         float w, float h, float z) {
    auto& o = world.create(name, parent);
    o.setLocalPosition({0, 0, z});
    o.add<engine::SpriteRenderer>().setSprite({image, w, h});
    return o;
}

Template cellTemplate() {
    return {"Cell", [](World& w) -> GameObject& {
                auto& o = spriteObject(w, "Cell", nullptr, art::sprite("cell_0"), 0.98f / kCellScaleX,
                                       0.98f / kCellScaleY);
                auto& cell = o.add<Cell>();
                // One entry for each layer count from 0 to 9, so the count can be used directly as
                // the index. Counts above 3 share a picture: 7 layers find entry 7, which holds
                // cell_3.
                for (int layers = 0; layers <= 9; ++layers) {
                    const int shown = layers > 3 ? 3 : layers;
                    cell.cellsprite.push_back({art::sprite("cell_" + std::to_string(shown)),
                                               0.98f / kCellScaleX, 0.98f / kCellScaleY});
                }
                // Lock is entry 0 and Ice entry 1, which matters to code that picks by index.
                // Ice's 0.4 and 0.41 must equal the scale the game gives it, or it will not cover
                // the cell.
                cell.CellEffect = {overlay("Lock", "overlay_lock", 1, 1),
                                   overlay("Ice", "overlay_ice", 0.4f, 0.41f)};
                // There is no entry clip, so a new cell stands still until one of these is played
                // by its name.
                auto& anim = o.add<engine::Animator>();
                anim.clips = {{"graytotranf", clips::grayToClear},
                              {"bluetogray", clips::blueToGray},
                              {"redtoblue", clips::redToBlue}};
                return o;
            }};
}

// Eight small pictures in a ring instead of one picture of the ring: drawing them touches a tenth of the
// pixels. Shard k lies 35 hundredths of the jewel box out along 15 + 45k degrees, as its picture was made.
namespace {

// Builds the ring in the same 1.1 box as the jewel's flash, so a shard lies 0.385 from the centre
// and is 0.176 wide.
void shardsObject(World& w, GameObject& jewel) {
    constexpr float kBox = 1.1f, kOut = 0.35f * kBox, kSize = 0.16f * kBox;
    auto& shards = w.create("Shards", &jewel);
    shards.setLocalPosition({0, 0, -0.3f});
    for (int k = 0; k < 8; ++k) {
        // In radians for cos and sin. Shard 1 is at 60 degrees, which puts it at x = 0.19, y =
        // -0.33, to the lower right.
        const float angle = (15.0f + 45.0f * static_cast<float>(k)) * 3.14159265f / 180.0f;
        auto& shard =
            spriteObject(w, "Shard", &shards, art::sprite("shard_" + std::to_string(k)), kSize, kSize);
        // The picture's y runs down the screen, the world's up.
        shard.setLocalPosition({kOut * std::cos(angle), -kOut * std::sin(angle), 0});
        // Being inactive is not enough: with alpha 0 the shards also stay unseen when they are
        // switched on, until something raises it.
        shard.get<engine::SpriteRenderer>()->setAlpha(0);
    }
    // Off until a clear throws them, so that the board's idle frames pass over them.
    shards.setActive(false);
}

}  // namespace

// The root takes the touch and carries the Jewel, while the picture is in the child Render with an
// animator of its own. Effects and number are stored as templates, so building a jewel creates
// none of their objects.
Template jewelTemplate() {
    return {
        "Jewel", [](World& w) -> GameObject& {
            auto& o = w.create("Jewel");
            o.add<engine::TouchArea>();
            auto& piece = o.add<Jewel>();
            auto& render = spriteObject(w, "Render", &o, art::jewel(0), 0.88f, 0.88f);
            render.add<engine::Animator>().stateClip = clips::jewelState;
            // Beside the picture, not on it: markers replace the picture's children.
            spriteObject(w, "Pop", &o, art::sprite("jewel_flash"), 1.1f, 1.1f, -0.3f)
                .get<engine::SpriteRenderer>()
                ->setAlpha(0);
            shardsObject(w, o);
            // The order is part of the contract: bomb 0, colour bomb 1, blast 2, row 3, column 4,
            // strike flash 5, line marker 6. An entry put in between shifts the later ones for
            // code that uses an index.
            piece.effect = {
                special("Bomb", "marker_bomb", 0.88f),
                special("ColourBomb", "marker_colour_bomb", 0.72f, true),
                blastTemplate(),
                lightningTemplate("RowLighting", "lightning_row", "beam_row", 7.2f, 1.0f),
                lightningTemplate("ColumnLighting", "lightning_column", "beam_column", 1.0f, 9.0f),
                effect("LightingPoint", "strike_flash", 1.1f, 1.1f, clips::flash),
                lineMarkerTemplate()};
            piece.Number = numberTemplate();
            // Thirteen pictures, with entry i showing 10 * (i + 1) points: 40 points are at index
            // 3, and 130, the highest, at index 12.
            for (int points = 10; points <= 130; points += 10) {
                piece.NumberSprite.push_back({art::sprite("score_" + std::to_string(points)), 0.9f, 0.45f});
            }
            return o;
        }};
}

// Made for a parent with the cell's scale, under which it becomes 1.06 wide and passes the cell's
// edge by 0.03 on each side.
Template selectionFrameTemplate() {
    return {kSelectionFrame, [](World& w) -> GameObject& {
                auto& o = spriteObject(w, kSelectionFrame, nullptr, art::sprite("select_frame"),
                                       1.06f / kCellScaleX, 1.06f / kCellScaleY);
                animated(o, clips::selectionPulse);
                return o;
            }};
}

// At 0.62 it is smaller than the jewel's 0.88 picture, which stays visible around it.
Template clockMarkerTemplate() { return special("Clock", "marker_clock", 0.62f); }

Template starMarkerTemplate() {
    return {"StarWin", [](World& w) -> GameObject& {
                auto& o = spriteObject(w, "StarWin", nullptr, art::sprite("marker_star"), 0.95f, 0.95f);
                // Behind the star, as its z is positive, and 0.175 wider on each side. Its clip
                // waits until the animator is enabled.
                auto& glowRing = spriteObject(w, "Glow", &o, art::sprite("star_glow"), 1.3f, 1.3f, 0.05f);
                animated(glowRing, clips::glow, false);
                return o;
            }};
}

// The text is looked up inside the lambda, so it is fetched each time a banner is made and not
// once with the template. Depth -8 lies in front of the time bar at -5 and behind the goal card at
// -8.5.
Template noMoveBannerTemplate() {
    return {"nomove", [](World& w) -> GameObject& {
                auto& o = spriteObject(w, "nomove", nullptr, art::sprite("nomove_banner"), 6.0f, 1.44f, -8);
                fitAsMade(w, o);
                engine::textLabel(w, "Text", &o, {0, 0, -0.1f}, 0.5f, 0, {1, 1, 1, 1}, {5.4f, 1.1f})
                    .setText(localized(w, "(play) NoMoreMoves"));
                animated(o, clips::bannerPop);
                return o;
            }};
}

Template levelBannerTemplate() {
    return {"LevelBanner", [](World& w) -> GameObject& {
                auto& o =
                    spriteObject(w, "LevelBanner", nullptr, art::sprite("banner_level"), 4.2f, 1.4f, -8);
                // Before any fitting, the banner spans y from 0.7 to 2.1 and the number's plate,
                // at -0.5, from -1.6 to 0.6, so 0.1 stays free between them.
                o.setLocalPosition({0, 1.4f, -8});
                fitAsMade(w, o);
                goldTitle(w, o, localized(w, "(play) LevelBanner"), {0, 0.05f, -0.1f}, 0.6f, {3.1f, 0.75f});
                animated(o, clips::bannerPop);
                return o;
            }};
}

Template levelNumberTemplate() {
    return {"LevelNumber", [](World& w) -> GameObject& {
                auto& o =
                    spriteObject(w, "LevelNumber", nullptr, art::sprite("banner_number"), 2.2f, 2.2f, -8);
                o.setLocalPosition({0, -0.5f, -8});
                fitAsMade(w, o);
                // Created from left to right, so child 0 is the left digit and child 1 the right
                // one. A child added before this loop would shift both. Each is 0.66 wide, which
                // leaves 0.06 between them.
                for (const float x : {-0.36f, 0.36f}) {
                    auto& digit = spriteObject(w, "Digit", &o, art::sprite("digit_0"), 0.66f, 1.1f, -0.1f);
                    digit.setLocalPosition({x, 0, -0.1f});
                }
                animated(o, clips::bannerPop);
                return o;
            }};
}

Template flyingStarTemplate() {
    return {"StarEffect", [](World& w) -> GameObject& {
                auto& o = spriteObject(w, "StarEffect", nullptr, art::sprite("star_flying"), 1.4f, 1.4f, -7);
                // The start of the flight, at the upper left: the picture reaches y = 6.7, a
                // little over the screen's edge at 6.4. StarMove takes it on from here, so no
                // animator is added.
                o.setLocalPosition({-2.5f, 6.0f, -7});
                o.add<StarMove>();
                return o;
            }};
}

// It is made at the origin with depth 0, so whoever creates it has to place it.
Template goldStarTemplate() {
    return {"GoldStar", [](World& w) -> GameObject& {
                auto& o = spriteObject(w, "GoldStar", nullptr, art::sprite("star_gold"), 1.15f, 1.15f);
                animated(o, clips::bannerPop);
                return o;
            }};
}

}  // namespace scenes
