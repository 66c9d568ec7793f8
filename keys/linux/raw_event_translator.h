// Turns X11 raw input into the watcher's vocabulary: event type, modifier
// flags, virtual key code and a nanosecond timestamp. Pure code: the X11
// keyboard feeds it numbers it has read off the wire.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "keyboard.h"

namespace kavrel::keys {

// A physical modifier key: its XKB key name, the X key code it has under
// the evdev rules (used when the server names no keys), and what it stands
// for in an event.
struct PhysicalModifier {
  std::string_view xkbName;
  std::uint8_t evdevKeycode;
  std::int64_t keyCode;  // the virtual key code the watcher knows it by
  EventFlags sideBit;
  EventFlags mask;  // held mask; Caps Lock has none, its mask follows the lock
};

inline constexpr std::array<PhysicalModifier, 9> physicalModifiers{{
    {"RWIN", 134, 54, 0x10, flagMaskCommand},
    {"LWIN", 133, 55, 0x08, flagMaskCommand},
    {"RALT", 108, 61, 0x40, flagMaskAlternate},
    {"LALT", 64, 58, 0x20, flagMaskAlternate},
    {"LFSH", 50, 56, 0x02, flagMaskShift},
    {"RTSH", 62, 60, 0x04, flagMaskShift},
    {"LCTL", 37, 59, 0x01, flagMaskControl},
    {"RCTL", 105, 62, 0x2000, flagMaskControl},
    {"CAPS", 66, 57, 0, 0},
}};

// A key that the layout makes a modifier, beyond the physical modifier keys
// above (Caps Lock made Super or Control, the menu key made Super), is
// reported as the function key: a modifier of no pair, which no other key
// of this platform reports. Held, it is another modifier whatever key is
// watched.
inline constexpr std::int64_t layoutModifierKeyCode = 63;

struct TranslatedEvent {
  EventType type;
  KeyboardEvent event;
};

class RawEventTranslator {
 public:
  // Every modifier at its evdev key code until the server's names say otherwise.
  RawEventTranslator();

  // The server's XKB name for an X key code; names of no modifier are ignored.
  // Call forgetKeycodes() first when the server names its keys.
  void forgetKeycodes();
  void nameKeycode(std::uint8_t keycode, std::string_view xkbName);

  // The X key codes that the layout makes modifiers, other than locks
  // (Caps Lock, Num Lock); they replace those of an earlier layout. The
  // physical modifier keys other than Caps Lock keep their own meaning.
  void layoutModifiers(const std::vector<std::uint8_t>& keycodes);
  // The server reports that pressing `keycode`, now down, set a modifier
  // (the layout gives the key an action that no modifier map shows, as the
  // menu key made Super has): from now on it is a modifier of the layout.
  void keySetsModifier(std::uint8_t keycode);

  // A key already down when watching begins.
  void keyAlreadyHeld(std::uint8_t keycode);
  void capsLockLocked(bool locked) { capsLocked_ = locked; }

  // Each answers the event to deliver, or nothing when the raw event has no
  // counterpart (a release of an ordinary key, a repeated press of a held
  // modifier, a release of a modifier that is already up, scrolling). The
  // X server's times are 32-bit milliseconds; the kernel's are nanoseconds.
  std::optional<TranslatedEvent> keyPress(std::uint8_t keycode, std::uint32_t serverMs);
  std::optional<TranslatedEvent> keyRelease(std::uint8_t keycode, std::uint32_t serverMs);
  std::optional<TranslatedEvent> buttonPress(std::uint32_t button, std::uint32_t serverMs);
  std::optional<TranslatedEvent> keyPressAt(std::uint8_t keycode, std::uint64_t nanoseconds);
  std::optional<TranslatedEvent> keyReleaseAt(std::uint8_t keycode, std::uint64_t nanoseconds);
  std::optional<TranslatedEvent> buttonPressAt(std::uint32_t button, std::uint64_t nanoseconds);

  EventFlags flags() const;

 private:
  // The server clock is 32-bit milliseconds and wraps after 49.7 days.
  std::uint64_t nanoseconds(std::uint32_t serverMs);

  // Every key but the physical modifiers of the table, Caps Lock aside.
  bool layoutMayMakeModifier(std::uint8_t keycode) const;

  static constexpr std::int8_t none = -1;
  std::array<std::int8_t, 256> modifierOfKeycode_;  // index into physicalModifiers
  std::uint32_t held_ = 0;                          // bit i: physicalModifiers[i] is down
  std::bitset<256> layoutModifiers_, layoutHeld_;
  bool capsLocked_ = false;
  std::optional<std::uint32_t> lastMs_;
  std::uint64_t wraps_ = 0;
};

}  // namespace kavrel::keys
