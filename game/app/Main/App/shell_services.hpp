// Until game/board, navigation, play and scenes include "app/shell_services.hpp": the old path of the app shell header.
#pragma once
#include "app/shell_services.hpp"
