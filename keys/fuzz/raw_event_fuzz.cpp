// Arbitrary raw input from the X server through the translator: key names
// given in any order, keys held at start, presses and releases of any key
// code, any button, a clock that jumps and wraps, keys that the layout makes
// modifiers. Every event delivered has one of the watched types and carries
// the modifier state after the change, in which each device-independent
// mask is set exactly when a key of its pair is down and Caps Lock's only
// while it is locked; a modifier change names a modifier key and flips that
// key's side bit, or is the function key's and flips nothing else.
//
// Input: operations of one byte and their arguments:
//   0 press KEYCODE STEP     1 release KEYCODE STEP   2 button BUTTON STEP
//   3 name KEYCODE NAME      4 forget names           5 held KEYCODE
//   6 caps lock BOOL         7 clock MS(4 bytes)
//   8 layout modifiers COUNT KEYCODE...   9 key sets a modifier KEYCODE
// STEP moves the server clock on by that many milliseconds.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "fuzz_property.h"
#include "modifier_flags.h"
#include "raw_event_translator.h"

using kavrel::requireProperty;

namespace {

using namespace kavrel::keys;

using Input = FuzzInput;

constexpr std::string_view names[] = {"RWIN", "LWIN", "RALT", "LALT", "LFSH", "RTSH",
                                      "LCTL", "RCTL", "CAPS", "AE01", "",     "RWI"};

const PhysicalModifier* modifierWithKeyCode(std::int64_t keyCode) {
  for (const PhysicalModifier& m : physicalModifiers)
    if (m.keyCode == keyCode) return &m;
  return nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  RawEventTranslator translator;
  bool capsLocked = false;
  std::uint32_t clock = 0;
  while (in.more()) {
    const EventFlags before = translator.flags();
    std::optional<TranslatedEvent> delivered;
    const std::uint8_t operation = in.byte() % 10;
    const std::uint8_t argument = in.byte();
    switch (operation) {
      case 0:
        delivered = translator.keyPress(argument, clock += in.byte());
        break;
      case 1:
        delivered = translator.keyRelease(argument, clock += in.byte());
        break;
      case 2: {
        delivered = translator.buttonPress(argument, clock += in.byte());
        if (argument >= 4 && argument <= 7)
          requireProperty(!delivered, "scrolling is not delivered");
        else
          requireProperty(delivered && delivered->event.keyCode == 0, "every other button press is delivered");
        break;
      }
      case 3:
        translator.nameKeycode(argument, names[in.byte() % std::size(names)]);
        break;
      case 4:
        translator.forgetKeycodes();
        break;
      case 5:
        translator.keyAlreadyHeld(argument);
        break;
      case 6:
        translator.capsLockLocked(capsLocked = (argument & 1) != 0);
        break;
      case 7:
        clock = in.word();
        break;
      case 8: {
        std::vector<std::uint8_t> keycodes(argument % 5);
        for (std::uint8_t& keycode : keycodes) keycode = in.byte();
        translator.layoutModifiers(keycodes);
        break;
      }
      default:
        translator.keySetsModifier(argument);
        break;
    }
    requireModifierFlags(translator.flags(), capsLocked);
    if (operation >= 3) {
      if (operation == 3 || operation == 4 || operation == 7)
        requireProperty(translator.flags() == before, "naming keys changes no state");
      continue;
    }
    if (!delivered) {
      requireProperty(translator.flags() == before, "an event not delivered changes no state");
      continue;
    }
    const TranslatedEvent& e = *delivered;
    requireProperty(e.event.flags == translator.flags(), "an event carries the state after it");
    requireProperty(e.event.timestamp % 1'000'000 == 0 && (e.event.timestamp / 1'000'000) % (1ull << 32) == clock,
                    "the timestamp is the server's milliseconds, unwrapped");
    switch (e.type) {
      case eventKeyDown:
        requireProperty(operation == 0 && e.event.flags == before, "a typed key changes no modifier");
        break;
      case eventFlagsChanged: {
        if (e.event.keyCode == layoutModifierKeyCode) {
          requireProperty(operation <= 1 && ((before ^ e.event.flags) & ~flagMaskSecondaryFn) == 0,
                          "a key of the layout's flips nothing but the function key's mask");
          break;
        }
        const PhysicalModifier* key = modifierWithKeyCode(e.event.keyCode);
        requireProperty(key != nullptr && operation <= 1, "a modifier change comes from a modifier key");
        requireProperty(key->sideBit == 0 || ((before ^ e.event.flags) & key->sideBit) != 0,
                        "a modifier change flips its key's side bit");
        requireProperty(((before ^ e.event.flags) & ~(key->sideBit | key->mask)) == 0,
                        "a modifier change flips nothing else");
        break;
      }
      case eventLeftMouseDown:
      case eventRightMouseDown:
      case eventOtherMouseDown:
        requireProperty(operation == 2, "a button press comes from a button");
        break;
      default:
        requireProperty(false, "only the watched event types are delivered");
    }
  }
  return 0;
}
