/*
 * Turns key and button numbers into events while tracking which modifiers are down. A key code is
 * looked up first in layoutModifiers_, then in modifierOfKeycode_; a key found in neither is
 * ordinary. The key table must be settled before layoutModifiers() runs, since the table decides
 * which codes it accepts. Held state changes before flags() is read, so a modifier's event carries
 * the flags as they stand after the change.
 */
#include "raw_event_translator.h"

namespace kavrel::keys {

RawEventTranslator::RawEventTranslator() {
  modifierOfKeycode_.fill(none);
  for (std::size_t i = 0; i < physicalModifiers.size(); ++i)
    modifierOfKeycode_[physicalModifiers[i].evdevKeycode] = static_cast<std::int8_t>(i);
}

void RawEventTranslator::forgetKeycodes() { modifierOfKeycode_.fill(none); }

void RawEventTranslator::nameKeycode(std::uint8_t keycode, std::string_view xkbName) {
  for (std::size_t i = 0; i < physicalModifiers.size(); ++i)
    if (physicalModifiers[i].xkbName == xkbName) modifierOfKeycode_[keycode] = static_cast<std::int8_t>(i);
}

bool RawEventTranslator::layoutMayMakeModifier(std::uint8_t keycode) const {
  const std::int8_t modifier = modifierOfKeycode_[keycode];
  return modifier == none || physicalModifiers[modifier].xkbName == "CAPS";
}

void RawEventTranslator::layoutModifiers(const std::vector<std::uint8_t>& keycodes) {
  layoutModifiers_.reset();
  for (const std::uint8_t keycode : keycodes)
    if (layoutMayMakeModifier(keycode)) layoutModifiers_.set(keycode);
  // A held key that the new layout no longer makes a modifier is dropped here: its release would
  // take the other path and leave the function flag set.
  layoutHeld_ &= layoutModifiers_;
}

void RawEventTranslator::keySetsModifier(std::uint8_t keycode) {
  if (!layoutMayMakeModifier(keycode)) return;
  layoutModifiers_.set(keycode);
  // The key is already down, so it is marked held without an event; its release then reports a
  // change, and a repeated press is dropped.
  layoutHeld_.set(keycode);
}

void RawEventTranslator::keyAlreadyHeld(std::uint8_t keycode) {
  if (layoutModifiers_[keycode]) {
    layoutHeld_.set(keycode);
    return;
  }
  const std::int8_t modifier = modifierOfKeycode_[keycode];
  if (modifier != none) held_ |= 1u << modifier;
}

// Caps Lock held adds nothing, as its row has zero bits. With both Command keys down, releasing
// one clears its side bit, but the other's row still sets the shared mask.
EventFlags RawEventTranslator::flags() const {
  EventFlags flags = capsLocked_ ? flagMaskAlphaShift : 0;
  for (std::size_t i = 0; i < physicalModifiers.size(); ++i)
    if (held_ & (1u << i)) flags |= physicalModifiers[i].sideBit | physicalModifiers[i].mask;
  if (layoutHeld_.any()) flags |= flagMaskSecondaryFn;
  return flags;
}

// With 4294967290 last and 5 now, the drop of 4294967285 is over half the range, so wraps_ goes up
// by one and the time becomes 4294967301 ms, in nanoseconds. A step from 1000 back to 990 leaves
// wraps_ alone.
std::uint64_t RawEventTranslator::nanoseconds(std::uint32_t serverMs) {
  // A step back by more than half the range is the clock wrapping, not an
  // event arriving late.
  if (lastMs_ && serverMs < *lastMs_ && *lastMs_ - serverMs > 0x80000000u) ++wraps_;
  lastMs_ = serverMs;
  return ((wraps_ << 32) + serverMs) * 1'000'000u;
}

std::optional<TranslatedEvent> RawEventTranslator::keyPress(std::uint8_t keycode, std::uint32_t serverMs) {
  return keyPressAt(keycode, nanoseconds(serverMs));
}

std::optional<TranslatedEvent> RawEventTranslator::keyRelease(std::uint8_t keycode, std::uint32_t serverMs) {
  return keyReleaseAt(keycode, nanoseconds(serverMs));
}

std::optional<TranslatedEvent> RawEventTranslator::buttonPress(std::uint32_t button, std::uint32_t serverMs) {
  return buttonPressAt(button, nanoseconds(serverMs));
}

std::optional<TranslatedEvent> RawEventTranslator::keyPressAt(std::uint8_t keycode, std::uint64_t at) {
  // Asked before the table, so a Caps Lock key that the layout makes Control reports the function
  // key and not its own code 57.
  if (layoutModifiers_[keycode]) {
    if (layoutHeld_[keycode]) return std::nullopt;
    layoutHeld_.set(keycode);
    return TranslatedEvent{eventFlagsChanged, {flags(), layoutModifierKeyCode, at}};
  }
  const std::int8_t modifier = modifierOfKeycode_[keycode];
  if (modifier == none) return TranslatedEvent{eventKeyDown, {flags(), keycode, at}};
  const std::uint32_t bit = 1u << modifier;
  // A modifier reports one change when it goes down, however long it is held.
  if (held_ & bit) return std::nullopt;
  held_ |= bit;
  return TranslatedEvent{eventFlagsChanged, {flags(), physicalModifiers[modifier].keyCode, at}};
}

std::optional<TranslatedEvent> RawEventTranslator::keyReleaseAt(std::uint8_t keycode, std::uint64_t at) {
  if (layoutModifiers_[keycode]) {
    if (!layoutHeld_[keycode]) return std::nullopt;
    // The function flag outlasts this release while another layout modifier is still down.
    layoutHeld_.reset(keycode);
    return TranslatedEvent{eventFlagsChanged, {flags(), layoutModifierKeyCode, at}};
  }
  const std::int8_t modifier = modifierOfKeycode_[keycode];
  if (modifier == none) return std::nullopt;
  const std::uint32_t bit = 1u << modifier;
  if (!(held_ & bit)) return std::nullopt;
  held_ &= ~bit;
  return TranslatedEvent{eventFlagsChanged, {flags(), physicalModifiers[modifier].keyCode, at}};
}

std::optional<TranslatedEvent> RawEventTranslator::buttonPressAt(std::uint32_t button, std::uint64_t at) {
  // Buttons 4 to 7 are the scroll wheel, and scrolling is not watched.
  if (button >= 4 && button <= 7) return std::nullopt;
  const EventType type = button == 1 ? eventLeftMouseDown : button == 3 ? eventRightMouseDown : eventOtherMouseDown;
  return TranslatedEvent{type, {flags(), 0, at}};
}

}  // namespace kavrel::keys
