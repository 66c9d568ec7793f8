#include "watcher.h"

#include <memory>

namespace kavrel::keys {

void tapCallback(EventType type, const KeyboardEvent& event, void* userData) {
  Watcher& w = *static_cast<Watcher*>(userData);
  if (type == eventTapDisabledByTimeout || type == eventTapDisabledByUserInput) {
    // Events missed while the tap was off are not made up for; the rules
    // keep their state.
    if (w.tap != nullptr) w.keyboard.enableTap(w.tap);
    return;
  }
  if (type != eventFlagsChanged) {
    // A key typed or a button pressed spoils any press in progress.
    w.rule.otherInput();
    w.otherRule.otherInput();
    return;
  }
  const EventFlags flags = event.flags;
  const double at = static_cast<double>(event.timestamp) / 1e9;
  // The pair's shared mask is left out: the side bits tell which of the two
  // is down, and for one of them to count the other must not be held.
  const EventFlags others = allModifiers & ~w.key.ownFlag;
  const bool ownDown = (flags & w.key.ownSide) != 0;
  const bool twinDown = (flags & w.key.otherSide) != 0;
  const bool othersHeld = (flags & others) != 0;
  // Both rules see every change; the two key codes differ, so one event
  // completes at most one tap, and "tap" is written before the twin's rule
  // hears of the event.
  if (w.rule.flagsChanged(event.keyCode, ownDown, othersHeld || twinDown, at)) w.out.emit("tap");
  if (w.otherRule.flagsChanged(event.keyCode, twinDown, othersHeld || ownDown, at)) w.out.emit("tap-other");
}

int watch(const WatchedKey& key, bool request, Keyboard& keyboard, LineWriter& out) {
  if (!keyboard.preflightListenAccess()) {
    if (request) keyboard.requestListenAccess();
    if (!keyboard.preflightListenAccess()) {
      out.emit("needs-permission");
      return 2;
    }
  }
  const auto watcher = std::make_unique<Watcher>(key, keyboard, out);
  Keyboard::Tap* tap = keyboard.createTap(watchedEventMask, tapCallback, watcher.get());
  if (tap == nullptr) {
    out.emit("needs-permission");
    return 2;
  }
  watcher->tap = tap;
  keyboard.addToRunLoop(tap);
  keyboard.enableTap(tap);
  keyboard.startInputReader();
  out.emit("ready");
  keyboard.runLoop();
  return 0;
}

}  // namespace kavrel::keys
