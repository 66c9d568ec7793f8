// The keyboard seam on X11: the display, its XInput 2.2 raw events and the
// XKB Caps Lock state, one poll loop on the main thread.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>

#include "keyboard.h"
#include "raw_event_translator.h"
#include "tap.h"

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
  // Raw key presses and releases and button presses of all master devices,
  // selected on the root window; null when the server refuses.
  Tap* createTap(std::uint64_t eventMask, TapCallback callback, void* userData) override;
  // The loop serves the one connection the tap lives on.
  void addToRunLoop(Tap*) override {}
  void enableTap(Tap* tap) override { tap->enabled = true; }
  void startInputReader() override;
  // Returns when the X connection breaks.
  void runLoop() override;

 private:
  bool connect();
  void learnKeyboard();
  void dispatch(const xcb_generic_event_t* event);
  void deliver(const std::optional<TranslatedEvent>& translated);

  xcb_connection_t* connection_ = nullptr;
  std::uint32_t root_ = 0;
  std::uint8_t xinputOpcode_ = 0;
  std::uint8_t xkbFirstEvent_ = 0;
  bool xkb_ = false;
  std::uint8_t baseMods_ = 0;  // the modifiers held, as the server last told
  Tap tap_;
  RawEventTranslator translator_;
};

}  // namespace kavrel::keys
