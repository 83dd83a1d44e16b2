// What a player sees of the pieces: in a seeded play every piece is cut to the board's inner area.
#include <gtest/gtest.h>

#include <string>

#include "play_fixture.hpp"

using testing_support::PlayFixture;

namespace {

bool isPiecePicture(const std::string& image) {
    for (const char* prefix : {"Sprites/jewel_", "Sprites/marker_"}) {
        if (image.starts_with(prefix)) return true;
    }
    return false;
}

// Touching edges count as inside, so a clip equal to the whole board passes.
bool inside(const platform::Rect& inner, const platform::Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

TEST(BoardClip, EveryPieceDrawnIsCutToTheBoardsInnerArea) {
    for (const char* map : {"test-overlays", "classic"}) {
        PlayFixture f(map, std::string(map) == "classic" ? 0 : 1, 11);
        f.h().renderer.recording = true;
        int pieces = 0;
        // 2400 frames, with a hinted swap tried on every 30th, so pieces are checked while moving
        // as well as at rest.
        for (int i = 0; i < 40 * 60; ++i) {
            if (i % 30 == 0) f.playHint();
            f.frames(1);
            const auto& items = f.h().renderer.last.items;
            const platform::DrawItem* frame = nullptr;
            for (const auto& item : items) {
                if (item.image == "Sprites/board_back.svg") frame = &item;
            }
            ASSERT_NE(frame, nullptr) << map << " frame " << i;
            // Items are placed by their centre, clips by their corner: a centre of 100 and a width
            // of 40 give x 80.
            const platform::Rect board{frame->cx - frame->w / 2, frame->cy - frame->h / 2, frame->w,
                                       frame->h};
            for (const auto& item : items) {
                if (!isPiecePicture(item.image)) continue;
                ++pieces;
                // Asserted before the clip is read below, since a piece drawn without one has no
                // rectangle to compare.
                ASSERT_TRUE(item.clip) << map << " frame " << i << ": " << item.image;
                ASSERT_TRUE(inside(*item.clip, board)) << map << " frame " << i << ": " << item.image;
            }
        }
        // Without this the test would pass unseen if no image matched the two prefixes.
        EXPECT_GT(pieces, 0) << map;
    }
}

}  // namespace
