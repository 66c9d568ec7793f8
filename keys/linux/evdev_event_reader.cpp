#include "evdev_event_reader.h"

#include <linux/input-event-codes.h>

namespace kavrel::keys {

namespace {

// Pointer buttons: BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, then BTN_SIDE and the
// rest of the mouse's, as the X server numbers them (8 and up).
std::optional<std::uint32_t> xButtonOf(std::uint16_t code) {
  switch (code) {
    case BTN_LEFT: return 1;
    case BTN_MIDDLE: return 2;
    case BTN_RIGHT: return 3;
    default: break;
  }
  if (code >= BTN_SIDE && code <= BTN_TASK) return 8 + (code - BTN_SIDE);
  return std::nullopt;
}

// Joystick, gamepad, tablet and touch buttons share the kernel's key codes
// between the keyboard's keys: none of them is a key or a pointer button.
bool isOtherButton(std::uint16_t code) { return code >= BTN_MISC && code < KEY_OK && !xButtonOf(code); }

}  // namespace

std::uint8_t xKeycodeOf(std::uint16_t evdevCode) {
  // X key codes are the kernel's plus 8, up to 255.
  return evdevCode + 8u <= 255u ? static_cast<std::uint8_t>(evdevCode + 8u) : 0;
}

EvdevEventReader::EvdevEventReader(RawEventTranslator& translator, AskDevice askDevice)
    : translator_(translator), askDevice_(std::move(askDevice)) {}

void EvdevEventReader::startWith(const DeviceSnapshot& snapshot) {
  down_ = snapshot.keysDown;
  for (std::size_t code = 0; code < evdevKeyCount; ++code)
    if (down_[code] && !xButtonOf(static_cast<std::uint16_t>(code)) && !isOtherButton(static_cast<std::uint16_t>(code)))
      translator_.keyAlreadyHeld(xKeycodeOf(static_cast<std::uint16_t>(code)));
  translator_.capsLockLocked(snapshot.capsLockLit);
}

void EvdevEventReader::feed(const InputRecord& record, std::vector<TranslatedEvent>& out) {
  if (record.type == EV_SYN) {
    if (record.code == SYN_DROPPED) {
      dropping_ = true;
    } else if (record.code == SYN_REPORT && dropping_) {
      dropping_ = false;
      resynchronise(record.nanoseconds, out);
    }
    return;
  }
  // What follows a drop up to the end of its report is incomplete: the
  // device's state is asked for instead.
  if (dropping_) return;
  if (record.type == EV_KEY && record.code < evdevKeyCount) key(record.code, record.value, record.nanoseconds, out);
  if (record.type == EV_LED && record.code == LED_CAPSL) translator_.capsLockLocked(record.value != 0);
}

void EvdevEventReader::key(std::uint16_t code, std::int32_t value, std::uint64_t at, std::vector<TranslatedEvent>& out) {
  // Value 2 is the keyboard's autorepeat: the key is still down, not pressed again.
  if (value != 0 && value != 1) return;
  const bool pressed = value == 1;
  if (down_[code] == pressed) return;
  down_[code] = pressed;
  if (const auto button = xButtonOf(code)) {
    if (pressed)
      if (auto event = translator_.buttonPressAt(*button, at)) out.push_back(*event);
    return;
  }
  if (isOtherButton(code)) return;
  const std::uint8_t keycode = xKeycodeOf(code);
  if (auto event = pressed ? translator_.keyPressAt(keycode, at) : translator_.keyReleaseAt(keycode, at))
    out.push_back(*event);
}

// After lost events, the device's own word on its keys. What changed meanwhile
// happened at times unknown, so none of it may complete a tap: the changes
// come between two presses of no key, which spoil whatever press is under
// way and whatever press the changes begin.
void EvdevEventReader::resynchronise(std::uint64_t at, std::vector<TranslatedEvent>& out) {
  const std::optional<DeviceSnapshot> now = askDevice_();
  if (!now) return;
  translator_.capsLockLocked(now->capsLockLit);
  const EvdevKeys changed = now->keysDown ^ down_;
  if (changed.none()) return;
  const auto spoil = [&] {
    if (auto event = translator_.keyPressAt(0, at)) out.push_back(*event);
  };
  spoil();
  for (std::size_t code = 0; code < evdevKeyCount; ++code) {
    if (!changed[code]) continue;
    const auto evdevCode = static_cast<std::uint16_t>(code);
    down_[code] = now->keysDown[code];
    if (xButtonOf(evdevCode) || isOtherButton(evdevCode)) continue;
    const std::uint8_t keycode = xKeycodeOf(evdevCode);
    if (auto event = down_[code] ? translator_.keyPressAt(keycode, at) : translator_.keyReleaseAt(keycode, at))
      out.push_back(*event);
  }
  spoil();
}

}  // namespace kavrel::keys
