// The board being played, read into a value for the rules.
#pragma once

#include "rules/board.hpp"
#include "state/PlaySession.hpp"

// The session's layout codes and the pieces of its grid as they are now.
board::Board liveBoard(const PlaySession& session);
