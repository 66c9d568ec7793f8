// Pinning a window on top and on every workspace, and reading it back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "window_system.h"

namespace kavrel::window {

// Every flag that keeps a window on all spaces, beside full-screen
// applications, out of the window cycle and still where it is when the
// spaces are arranged: can-join-all-spaces 0x1, stationary 0x10,
// ignores-cycle 0x40, full-screen-auxiliary 0x100,
// full-screen-disallows-tiling 0x1000, can-join-all-applications 0x40000.
inline constexpr std::uint64_t pinnedCollectionBehavior = 0x1 | 0x10 | 0x40 | 0x100 | 0x1000 | 0x40000;
static_assert(pinnedCollectionBehavior == 266577);
inline constexpr std::int64_t raisedLevel = 1000;  // the screen-saver level
inline constexpr std::int64_t loweredLevel = 0;    // the normal level

// The object address in a handle's first 8 bytes, native byte order; none
// for a missing buffer, one shorter than 8 bytes or one that holds zero.
std::optional<NativeObject> handleAddress(const void* data, std::size_t length);

// A window itself (panels included), or the window that holds a view.
std::optional<Window> windowFromHandle(WindowSystem& windows, std::optional<NativeObject> address);

// Applies every step in order, the level after the panel settings. With
// `raise` false the level becomes normal and nothing else is undone.
void pin(WindowSystem& windows, Window window, bool raise, bool front);

}  // namespace kavrel::window
