// The display named by DISPLAY, as every X client finds it, reached with a
// bound on every wait: a host's thread never waits long on a display that
// stopped answering.
#pragma once

#include <xcb/xcb.h>

#include <chrono>

namespace kavrel::window {

// How long a connection or one reply may take before the display counts as
// not answering.
inline constexpr std::chrono::milliseconds displayPatience{250};

// A connection to the display and its default screen's root window; null
// when there is no display, or when it did not answer within the patience.
// A connection still being set up is never started twice: while an earlier
// attempt hangs, this gives null at once. Connections are made one at a
// time, whichever thread asks.
xcb_connection_t* openDisplay(xcb_window_t& root);

// Whether the bytes waiting on the connection's `socket` are whole packets
// (replies, errors, events), as far as they go: reading them cannot wait.
bool wholePacketsWaiting(int socket);

// The reply (or error) to request `sequence`, waiting until `deadline` at
// most, even on a server stopped halfway through sending it; null when late
// or when the connection broke. The caller owns both.
void* waitForReply(xcb_connection_t* connection, unsigned int sequence, xcb_generic_error_t** error,
                   std::chrono::steady_clock::time_point deadline);

}  // namespace kavrel::window
