// Watching mode: two tap rules, one for the watched key and one for its
// left-hand twin, fed from the platform's keyboard events.
#pragma once

#include "keyboard.h"
#include "line_writer.h"
#include "tap_rule.h"
#include "watched_key.h"

namespace kavrel::keys {

// Lives from the moment listening is allowed until the process ends; its
// address is the tap's user data, so it never moves.
struct Watcher {
  Watcher(const WatchedKey& watchedKey, Keyboard& platform, LineWriter& lines)
      : key(watchedKey), rule(watchedKey.keyCode), otherRule(watchedKey.otherKeyCode), keyboard(platform), out(lines) {}
  Watcher(const Watcher&) = delete;
  Watcher& operator=(const Watcher&) = delete;

  const WatchedKey key;
  TapRule rule;       // the watched key itself
  TapRule otherRule;  // its left-hand twin
  Keyboard::Tap* tap = nullptr;
  Keyboard& keyboard;
  LineWriter& out;
};

// Handles one delivered event or notice; `userData` is the Watcher.
void tapCallback(EventType type, const KeyboardEvent& event, void* userData);

// Checks (and with `request` asks for) the permission, installs the tap,
// writes "ready" and runs the event loop. Answers the exit status: 2 after
// "needs-permission", 0 when the event loop stops.
int watch(const WatchedKey& key, bool request, Keyboard& keyboard, LineWriter& out);

}  // namespace kavrel::keys
