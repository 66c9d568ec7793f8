// The server's XKB names of its physical keys ("RWIN", "LALT", ...).
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <functional>
#include <string_view>

namespace kavrel::keys {

// Calls `each` with every key code the core keyboard names. False when the
// server has no XKB or names no keys. Needs XKB enabled on the connection
// (xcb_xkb_use_extension) first.
bool forEachXkbKeyName(xcb_connection_t* connection,
                       const std::function<void(std::uint8_t keycode, std::string_view name)>& each);

}  // namespace kavrel::keys
