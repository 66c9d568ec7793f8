// Workspace changes on X11: the window manager keeps the active workspace in
// the root window's _NET_CURRENT_DESKTOP property.
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>

#include "space_observer.h"
#include "x11_display.h"

namespace kavrel::window {

namespace {

std::optional<std::uint32_t> currentDesktop(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
  xcb_get_property_reply_t* got = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, atom, XCB_ATOM_CARDINAL, 0, 1), nullptr);
  std::optional<std::uint32_t> value;
  if (got != nullptr && got->format == 32 && xcb_get_property_value_length(got) >= 4)
    value = *static_cast<const std::uint32_t*>(xcb_get_property_value(got));
  std::free(got);
  return value;
}

// The observer's own thread, with its own connection: it blocks until the
// server has something, and ends when the connection breaks.
void observe(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom, void (*onChange)()) {
  std::optional<std::uint32_t> last = currentDesktop(connection, root, atom);
  while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
    const bool desktopNotice = (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
                               reinterpret_cast<xcb_property_notify_event_t*>(event)->atom == atom;
    std::free(event);
    if (!desktopNotice) continue;
    // A window manager may write the same value again: only a change counts.
    const std::optional<std::uint32_t> now = currentDesktop(connection, root, atom);
    if (now == last) continue;
    last = now;
    onChange();
  }
  xcb_disconnect(connection);
}

}  // namespace

bool startSpaceObserver(void (*onChange)()) {
  xcb_window_t root = 0;
  xcb_connection_t* connection = openDisplay(root);
  if (connection == nullptr) return false;
  const char name[] = "_NET_CURRENT_DESKTOP";
  xcb_intern_atom_reply_t* interned = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  if (interned == nullptr) {
    xcb_disconnect(connection);
    return false;
  }
  const xcb_atom_t atom = interned->atom;
  std::free(interned);
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &mask);
  xcb_flush(connection);
  std::thread(observe, connection, root, atom, onChange).detach();
  return true;
}

}  // namespace kavrel::window
