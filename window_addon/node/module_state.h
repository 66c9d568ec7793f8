// The one window system the exports work on, made on first use and kept for
// the life of the process.
#pragma once

#include "window_system.h"

namespace kavrel::window {

WindowSystem& windowSystem();

}  // namespace kavrel::window
