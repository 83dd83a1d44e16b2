// The count is the session's own, so it agrees with the star objective at every frame.
#include "play/TilesCounter.hpp"

#include <algorithm>
#include <string>

#include "state/PlaySession.hpp"

void TilesCounter::frame() {
    const int left = std::max(0, playSession(world()).MapLoader.CellNotEmpty);
    if (label) label->setText(left > 0 ? std::to_string(left) : "");
    if (icon) icon->setSprite(left > 0 ? tileSprite : starSprite);
}
