// What the tap watcher needs from the platform: the permission to listen to
// keyboard events, a listen-only tap that calls back on the main thread for
// each event, the event loop, and a reader that ends the process at the end
// of standard input.
#pragma once

#include <cstdint>

#include "watched_key.h"

namespace kavrel::keys {

using EventType = std::uint32_t;
inline constexpr EventType eventLeftMouseDown = 1;
inline constexpr EventType eventRightMouseDown = 3;
inline constexpr EventType eventKeyDown = 10;
inline constexpr EventType eventFlagsChanged = 12;
inline constexpr EventType eventOtherMouseDown = 25;
// Notices the platform delivers unasked when it has switched the tap off.
inline constexpr EventType eventTapDisabledByTimeout = 0xFFFFFFFE;
inline constexpr EventType eventTapDisabledByUserInput = 0xFFFFFFFF;

// Button and key presses and modifier changes; releases, movement and
// scrolling are not asked for.
inline constexpr std::uint64_t watchedEventMask = (1u << eventLeftMouseDown) | (1u << eventRightMouseDown) |
                                                  (1u << eventKeyDown) | (1u << eventFlagsChanged) |
                                                  (1u << eventOtherMouseDown);
static_assert(watchedEventMask == 0x200140A);

// The values the watcher reads from one event.
struct KeyboardEvent {
  EventFlags flags;        // modifier flags after the change
  std::int64_t keyCode;    // the key whose change produced the event
  std::uint64_t timestamp; // nanoseconds, one clock for all events
};

// Called on the main thread, inside runLoop(), for every delivered event and
// notice. The tap only listens: the event stream is never altered.
using TapCallback = void (*)(EventType type, const KeyboardEvent& event, void* userData);

class Keyboard {
 public:
  struct Tap;  // a tap handle, owned by the platform

  virtual ~Keyboard() = default;

  // Reports only; never asks the user.
  virtual bool preflightListenAccess() = 0;
  // Asks for the permission; the answer comes from preflightListenAccess().
  virtual void requestListenAccess() = 0;
  // A listen-only tap for the events in `eventMask`, or null when none can be made.
  virtual Tap* createTap(std::uint64_t eventMask, TapCallback callback, void* userData) = 0;
  // Lets the main thread's event loop deliver the tap's events.
  virtual void addToRunLoop(Tap* tap) = 0;
  // Switches the tap on, at start and again after a disabled notice.
  virtual void enableTap(Tap* tap) = 0;
  // Starts a thread that reads standard input to its end and then ends the
  // process with status 0, whatever the main thread is doing.
  virtual void startInputReader() = 0;
  // Runs the main thread's event loop; returns only when it stops.
  virtual void runLoop() = 0;
};

}  // namespace kavrel::keys
