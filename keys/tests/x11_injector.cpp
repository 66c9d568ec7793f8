/*
 * Turns key names into keycodes and sends fake key and button events through XTest. The
 * constructor reads the name table once; press, release and click only queue requests, and play
 * ends with sync so that its events have been processed when it returns.
 */
#include "x11_injector.h"

#include <xcb/xtest.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>
#include <thread>

// xkb.h uses this C++ keyword as a field name, so it is renamed just for the include.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include "xkb_key_names.h"

namespace kavrel::keys {

X11Injector::X11Injector() : connection_(xcb_connect(nullptr, nullptr)) {
  if (xcb_connection_has_error(connection_)) throw std::runtime_error("cannot open the test display");
  root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
  // XKB must be enabled on the connection before its key names are asked for.
  std::free(xcb_xkb_use_extension_reply(connection_, xcb_xkb_use_extension(connection_, 1, 0), nullptr));
  forEachXkbKeyName(connection_, [this](std::uint8_t keycode, std::string_view name) {
    // A name that turns up twice keeps its first keycode.
    keycodes_.emplace(std::string(name), keycode);
  });
}

X11Injector::~X11Injector() { xcb_disconnect(connection_); }

std::uint8_t X11Injector::keycode(std::string_view xkbName) const {
  const auto found = keycodes_.find(xkbName);
  if (found == keycodes_.end()) throw std::runtime_error("the test display has no key " + std::string(xkbName));
  return found->second;
}

void X11Injector::fake(std::uint8_t type, std::uint8_t detail) {
  xcb_test_fake_input(connection_, type, detail, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

void X11Injector::press(std::string_view xkbName) { fake(XCB_KEY_PRESS, keycode(xkbName)); }
void X11Injector::release(std::string_view xkbName) { fake(XCB_KEY_RELEASE, keycode(xkbName)); }

void X11Injector::click(std::uint8_t button) {
  fake(XCB_BUTTON_PRESS, button);
  fake(XCB_BUTTON_RELEASE, button);
}

void X11Injector::play(std::string_view sequence) {
  std::istringstream steps{std::string(sequence)};
  for (std::string step; steps >> step;) {
    const std::string rest = step.substr(1);
    switch (step[0]) {
      case '+': press(rest); break;
      case '-': release(rest); break;
      case 'b': click(static_cast<std::uint8_t>(std::stoi(rest))); break;
      case 'w':
        // Without this, queued events could reach the server only after the pause.
        sync();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(rest)));
        break;
      default: throw std::runtime_error("unknown step " + step);
    }
  }
  sync();
}

void X11Injector::flush() { xcb_flush(connection_); }

void X11Injector::sync() {
  // The server handles a connection's requests in order, so any reply proves the earlier ones are
  // done.
  std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

}  // namespace kavrel::keys
