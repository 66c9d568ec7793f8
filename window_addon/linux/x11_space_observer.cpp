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

bool isDesktopNotice(const xcb_generic_event_t* event, xcb_atom_t atom) {
  return (event->response_type & 0x7f) == XCB_PROPERTY_NOTIFY &&
         reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == atom;
}

struct Reading {
  std::optional<std::uint32_t> value;
  unsigned sequence;  // of the request that read it
};

Reading currentDesktop(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
  const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, root, atom, XCB_ATOM_CARDINAL, 0, 1);
  xcb_get_property_reply_t* got = xcb_get_property_reply(connection, cookie, nullptr);
  Reading reading{std::nullopt, cookie.sequence};
  if (got != nullptr && got->format == 32 && xcb_get_property_value_length(got) >= 4)
    reading.value = *static_cast<const std::uint32_t*>(xcb_get_property_value(got));
  std::free(got);
  return reading;
}

// An event holds the number of the last request the server had handled
// when it sent the event: a notice sent before a reading is in its value.
bool sentBefore(const xcb_generic_event_t* event, const Reading& reading) {
  return event->sequence != static_cast<std::uint16_t>(reading.sequence);
}

// The observer's own thread, with its own connection: it blocks until the
// server has something, and ends when the connection breaks. `last` was
// read before watching began.
//
// A notice carries no value, and the value read after it may already be
// that of a later switch. So every notice sent before a reading goes with
// that reading, and only a lone notice that leaves the value as it was is a
// window manager writing it again.
void observe(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom, Reading last, void (*onChange)()) {
  xcb_generic_event_t* next = nullptr;  // a notice sent after the last reading
  for (;;) {
    xcb_generic_event_t* event = next != nullptr ? next : xcb_wait_for_event(connection);
    next = nullptr;
    if (event == nullptr) break;
    const bool newNotice = isDesktopNotice(event, atom) && !sentBefore(event, last);
    std::free(event);
    if (!newNotice) continue;

    const Reading now = currentDesktop(connection, root, atom);
    int switches = 1;
    // Everything sent before the reply has been queued by now.
    while (xcb_generic_event_t* queued = xcb_poll_for_queued_event(connection)) {
      if (!isDesktopNotice(queued, atom)) {
        std::free(queued);
      } else if (sentBefore(queued, now)) {
        ++switches;
        std::free(queued);
      } else {
        next = queued;
        break;
      }
    }
    const bool rewrite = switches == 1 && now.value == last.value;
    last = now;
    if (rewrite) continue;
    for (int i = 0; i < switches; ++i) onChange();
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
  // Read here, not on the thread: a switch made as soon as watching has
  // begun must differ from what the observer starts from.
  const Reading start = currentDesktop(connection, root, atom);
  std::thread(observe, connection, root, atom, start, onChange).detach();
  return true;
}

}  // namespace kavrel::window
