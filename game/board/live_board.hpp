// The board being played, read into a value for the rules, and whether it has come to rest.
#pragma once

#include "engine/world.hpp"
#include "rules/board.hpp"
#include "state/PlaySession.hpp"

// The session's layout codes and the pieces of its grid as they are now.
rules::Board liveBoard(const PlaySession& session);
// Every piece rests in its cell, none is checking for runs or clearing, and no gravity pass is due: what a
// player sees as a still board, ready for the next swap.
bool boardRests(engine::World& world);
