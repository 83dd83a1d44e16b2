// Until game/board, navigation, play and scenes include "app/MyAds.hpp": the old path of the app shell header.
#pragma once
#include "app/MyAds.hpp"
