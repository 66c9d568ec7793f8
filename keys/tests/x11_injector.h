// Fakes keyboard and mouse input on the test display through XTest, by
// physical key name, the way a user's hands would make it.
#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace kavrel::keys {

class X11Injector {
 public:
  // Connects to DISPLAY; throws when it cannot.
  X11Injector();
  ~X11Injector();
  X11Injector(const X11Injector&) = delete;
  X11Injector& operator=(const X11Injector&) = delete;

  // Plays a sequence of steps: "+RWIN" presses a key by its XKB name,
  // "-RWIN" releases it, "b1" clicks a mouse button, "w500" waits 500 ms.
  // Throws on a step it does not know.
  void play(std::string_view sequence);

  void press(std::string_view xkbName);
  void release(std::string_view xkbName);
  void click(std::uint8_t button);
  // Sends what is queued without waiting.
  void flush();
  // Returns once the server has processed everything sent so far.
  void sync();

 private:
  std::uint8_t keycode(std::string_view xkbName) const;
  void fake(std::uint8_t type, std::uint8_t detail);

  xcb_connection_t* connection_;
  xcb_window_t root_;
  std::map<std::string, std::uint8_t, std::less<>> keycodes_;
};

}  // namespace kavrel::keys
