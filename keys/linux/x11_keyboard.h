// The keyboard seam on X11: the display and its XInput 2.2 raw events.
#pragma once

#include "keyboard.h"

struct xcb_connection_t;

namespace kavrel::keys {

class X11Keyboard final : public Keyboard {
 public:
  X11Keyboard() = default;
  ~X11Keyboard() override;
  X11Keyboard(const X11Keyboard&) = delete;
  X11Keyboard& operator=(const X11Keyboard&) = delete;

  // True when the display named by DISPLAY opens and its server offers
  // XInput 2.2 or later: listening needs nothing else on X11.
  bool preflightListenAccess() override;
  // X11 has nobody to ask.
  void requestListenAccess() override {}

 private:
  xcb_connection_t* connection_ = nullptr;
};

}  // namespace kavrel::keys
