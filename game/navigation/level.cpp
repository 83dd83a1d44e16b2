// A closed level shows its number dimmed and no stars; its own touch area is off, so a tap never opens it,
// and the child that takes the tap instead only says what opens it.
#include "navigation/level.hpp"

#include <algorithm>

#include "rules/levels.hpp"

void level::firstFrame() {
    engine::GameObject* number = gameObject().childCount() > 1 ? gameObject().child(1) : nullptr;
    auto* label = number ? number->get<engine::TextLabel>() : nullptr;
    lvshow = rules::levelInWorld(map.Level);
    if (label) label->setText(std::to_string(lvshow));
    if (marker) marker->setActive(current && map.UnLocked);
    if (closedArea) closedArea->setActive(!map.UnLocked);
    if (!map.UnLocked) {
        if (auto* face = gameObject().get<engine::SpriteRenderer>(); face && mapsprite.size() > 1)
            face->setSprite(mapsprite[1]);
        if (star) star->setVisible(false);
        if (auto* area = gameObject().get<engine::TouchArea>()) area->on = false;
        if (label) label->setColor(closedNumber);
        return;
    }
    const int stars = std::clamp(map.Stars, 0, 3);
    if (star && static_cast<int>(starSprite.size()) > stars) star->setSprite(starSprite[std::size_t(stars)]);
}
