// Whether the board being played has come to rest.
#pragma once

#include "engine/world.hpp"
#include "state/PlaySession.hpp"

// Every piece rests in its cell, none is checking for runs or clearing, and no gravity pass is due: what a
// player sees as a still board, ready for the next swap.
bool boardRests(engine::World& world);
