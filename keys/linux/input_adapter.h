// Which of the two keyboard adapters a session needs: an X11 client sees
// keys only while an X11 window has the focus under Wayland, and the
// kernel's devices see every key whatever the session.
#pragma once

#include <string_view>

namespace kavrel::keys {

enum class InputAdapter { x11, evdev };

// `forced` is KAVREL_KEYS_INPUT ("x11" or "evdev"; anything else is not
// heard), the others WAYLAND_DISPLAY and DISPLAY; null for unset.
InputAdapter chooseInputAdapter(const char* forced, const char* waylandDisplay, const char* display);

}  // namespace kavrel::keys
