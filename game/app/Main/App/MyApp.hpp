// Until game/board, navigation, play and scenes include "app/MyApp.hpp": the old path of the app shell header.
#pragma once
#include "app/MyApp.hpp"
