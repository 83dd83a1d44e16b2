// Until game/board, navigation, play and scenes include "app/Notice.hpp": the old path of the app shell header.
#pragma once
#include "app/Notice.hpp"
