/*
 * Picks the adapter from three strings, where null and empty both count as unset: a recognised
 * forced value wins, otherwise X11 needs a display and no Wayland.
 */
#include "input_adapter.h"

namespace kavrel::keys {

InputAdapter chooseInputAdapter(const char* forced, const char* waylandDisplay, const char* display) {
  const std::string_view force = forced != nullptr ? forced : "";
  if (force == "x11") return InputAdapter::x11;
  if (force == "evdev") return InputAdapter::evdev;
  const bool wayland = waylandDisplay != nullptr && *waylandDisplay != '\0';
  const bool x11 = display != nullptr && *display != '\0';
  return x11 && !wayland ? InputAdapter::x11 : InputAdapter::evdev;
}

}  // namespace kavrel::keys
