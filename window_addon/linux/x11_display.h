// The display named by DISPLAY, as every X client finds it.
#pragma once

#include <xcb/xcb.h>

namespace kavrel::window {

// A connection to the display and its default screen's root window; null
// when there is no display to connect to.
xcb_connection_t* openDisplay(xcb_window_t& root);

}  // namespace kavrel::window
