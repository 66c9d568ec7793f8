// Workspace changes on X11: the window manager keeps the active workspace in
// the root window's _NET_CURRENT_DESKTOP property.
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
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

Reading valueOf(const xcb_get_property_reply_t* got, unsigned sequence) {
  Reading reading{std::nullopt, sequence};
  if (got != nullptr && got->format == 32 && xcb_get_property_value_length(got) >= 4)
    reading.value = *static_cast<const std::uint32_t*>(xcb_get_property_value(got));
  return reading;
}

// On the observer's thread, which may wait for the display as long as it
// takes: a display that stopped answering has nothing to report.
Reading currentDesktop(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom) {
  const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, root, atom, XCB_ATOM_CARDINAL, 0, 1);
  xcb_get_property_reply_t* got = xcb_get_property_reply(connection, cookie, nullptr);
  const Reading reading = valueOf(got, cookie.sequence);
  std::free(got);
  return reading;
}

// An event holds the number of the last request the server had handled
// when it sent the event: a notice sent before a reading is in its value.
bool sentBefore(const xcb_generic_event_t* event, const Reading& reading) {
  return event->sequence != static_cast<std::uint16_t>(reading.sequence);
}

// Watches one connection of the observer's own: it blocks until the server
// has something, and ends when the connection breaks. `last` was read before
// watching began.
//
// A notice carries no value, and the value read after it may already be
// that of a later switch. So every notice sent before a reading goes with
// that reading. Some window managers write the property more than once for
// one switch, or again with the same value: notices less than 2 ms apart by
// the server's clock are one change (nobody switches and switches back that
// fast), and a lone change that leaves the value as it was is no switch.
void observe(xcb_connection_t* connection, xcb_window_t root, xcb_atom_t atom, Reading last, void (*onChange)()) {
  xcb_generic_event_t* next = nullptr;  // a notice sent after the last reading
  std::optional<xcb_timestamp_t> lastNotice;
  // Whether a notice at `time` begins a change of its own.
  const auto begins = [&lastNotice](xcb_timestamp_t time) {
    const bool alone = !lastNotice || static_cast<std::uint32_t>(time - *lastNotice) > 1;
    lastNotice = time;
    return alone;
  };
  for (;;) {
    xcb_generic_event_t* event = next != nullptr ? next : xcb_wait_for_event(connection);
    next = nullptr;
    if (event == nullptr) break;
    const bool newNotice = isDesktopNotice(event, atom) && !sentBefore(event, last);
    const xcb_timestamp_t time = reinterpret_cast<const xcb_property_notify_event_t*>(event)->time;
    std::free(event);
    if (!newNotice) continue;

    const Reading now = currentDesktop(connection, root, atom);
    int changes = begins(time) ? 1 : 0;
    // Everything sent before the reply has been queued by now.
    while (xcb_generic_event_t* queued = xcb_poll_for_queued_event(connection)) {
      if (!isDesktopNotice(queued, atom)) {
        std::free(queued);
      } else if (sentBefore(queued, now)) {
        if (begins(reinterpret_cast<const xcb_property_notify_event_t*>(queued)->time)) ++changes;
        std::free(queued);
      } else {
        next = queued;
        break;
      }
    }
    const bool rewrite = changes == 1 && now.value == last.value;
    last = now;
    if (rewrite) continue;
    for (int i = 0; i < changes; ++i) onChange();
  }
  xcb_disconnect(connection);
}

// A connection that watches the root's properties, and the workspace it
// showed when watching began; none when the display is missing or does not
// answer in time.
struct Watch {
  xcb_connection_t* connection;
  xcb_window_t root;
  xcb_atom_t atom;
  Reading start;
};

std::optional<Watch> beginWatch() {
  Watch watch{};
  watch.connection = openDisplay(watch.root);
  if (watch.connection == nullptr) return std::nullopt;
  const auto deadline = std::chrono::steady_clock::now() + displayPatience;
  xcb_generic_error_t* error = nullptr;
  const char name[] = "_NET_CURRENT_DESKTOP";
  const auto internCookie =
      xcb_intern_atom(watch.connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  auto* interned = static_cast<xcb_intern_atom_reply_t*>(
      waitForReply(watch.connection, internCookie.sequence, &error, deadline));
  std::free(error);
  if (interned == nullptr) {
    xcb_disconnect(watch.connection);
    return std::nullopt;
  }
  watch.atom = interned->atom;
  std::free(interned);
  const std::uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(watch.connection, watch.root, XCB_CW_EVENT_MASK, &mask);
  const xcb_get_property_cookie_t cookie =
      xcb_get_property(watch.connection, 0, watch.root, watch.atom, XCB_ATOM_CARDINAL, 0, 1);
  auto* got = static_cast<xcb_get_property_reply_t*>(waitForReply(watch.connection, cookie.sequence, &error, deadline));
  std::free(error);
  if (got == nullptr) {
    xcb_disconnect(watch.connection);
    return std::nullopt;
  }
  watch.start = valueOf(got, cookie.sequence);
  std::free(got);
  return watch;
}

// The observer's own thread, for the life of the process: it watches while
// there is a display and, once the display is gone, tries again after a
// pause that grows to a few seconds, so that a display that comes back is
// watched again. Switches while there was none are never reported: the new
// display's workspace is where watching starts again.
void observeForever(std::optional<Watch> watch, void (*onChange)()) {
  constexpr std::chrono::milliseconds firstPause{250}, longestPause{2000};
  std::chrono::milliseconds pause = firstPause;
  for (;;) {
    if (watch) {
      observe(watch->connection, watch->root, watch->atom, watch->start, onChange);
      pause = firstPause;
    } else {
      std::this_thread::sleep_for(pause);
      pause = std::min(pause * 2, longestPause);
    }
    watch = beginWatch();
  }
}

}  // namespace

void startSpaceObserver(void (*onChange)()) {
  // The first watch begins here, not on the thread: a switch made as soon
  // as watching has begun must differ from what the observer starts from.
  std::thread(observeForever, beginWatch(), onChange).detach();
}

}  // namespace kavrel::window
