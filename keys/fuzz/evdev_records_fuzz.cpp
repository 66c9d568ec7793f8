// Arbitrary records of the kernel from three devices at once through their
// readers and the translator they share: any type, code and value, drops
// anywhere, device states of any shape when asked after a drop. Every event
// delivered has one of the watched types and carries only modifier bits,
// each device-independent mask set exactly when a key of its pair is down
// and Caps Lock's only while its light is on; nothing is delivered while a
// device is dropping; and what a drop changed comes between two presses of
// no key.
//
// Input: steps of six bytes: DEVICE TYPE CODE(2) VALUE STEP. TYPE picks
// EV_SYN, EV_KEY, EV_LED, EV_REL or a type of no meaning; VALUE picks 0, 1,
// 2, -1 or the byte itself; STEP moves the clock on by that many ms. When a
// device is asked for its state, the next 97 bytes are its keys and light.
#include <linux/input-event-codes.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "evdev_event_reader.h"
#include "fuzz_property.h"
#include "modifier_flags.h"

using kavrel::requireProperty;
using namespace kavrel::keys;

namespace {

using Input = FuzzInput;

constexpr EventType watchedTypes[] = {eventLeftMouseDown, eventRightMouseDown, eventKeyDown, eventFlagsChanged,
                                      eventOtherMouseDown};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Input in(data, size);
  RawEventTranslator translator;
  bool capsLit = false;
  bool asked = false;
  const AskDevice ask = [&]() -> std::optional<DeviceSnapshot> {
    asked = true;
    if (in.byte() % 4 == 0) return std::nullopt;  // the device has gone
    DeviceSnapshot snapshot;
    for (std::size_t code = 0; code < evdevKeyCount; code += 8) {
      const std::uint8_t bits = in.byte();
      for (std::size_t bit = 0; bit < 8; ++bit)
        if (bits & (1u << bit)) snapshot.keysDown.set(code + bit);
    }
    snapshot.capsLockLit = in.byte() & 1;
    return snapshot;
  };
  std::vector<EvdevEventReader> readers;
  for (int i = 0; i < 3; ++i) readers.emplace_back(translator, ask);
  std::vector<bool> dropping(readers.size(), false);
  std::uint64_t clock = 0;
  while (in.more()) {
    const std::size_t device = in.byte() % readers.size();
    const std::uint8_t typeChoice = in.byte() % 5;
    const std::uint16_t type = typeChoice == 0   ? EV_SYN
                               : typeChoice == 1 ? EV_KEY
                               : typeChoice == 2 ? EV_LED
                               : typeChoice == 3 ? EV_REL
                                                 : 0x1f;
    const std::uint16_t code = static_cast<std::uint16_t>(in.byte() | (in.byte() << 8));
    const std::uint8_t valueChoice = in.byte();
    const std::int32_t value = valueChoice % 5 == 0 ? 0 : valueChoice % 5 == 1 ? 1 : valueChoice % 5 == 2 ? 2
                               : valueChoice % 5 == 3 ? -1 : valueChoice;
    clock += in.byte() * 1'000'000u;

    std::vector<TranslatedEvent> out;
    asked = false;
    readers[device].feed({clock, type, code, value}, out);
    bool litNow = capsLit;
    if (type == EV_LED && code == LED_CAPSL && !dropping[device]) litNow = value != 0;
    if (type == EV_SYN && code == SYN_DROPPED) dropping[device] = true;
    const bool resynchronised = type == EV_SYN && code == SYN_REPORT && dropping[device];
    if (resynchronised) dropping[device] = false;
    if (asked) litNow = (translator.flags() & flagMaskAlphaShift) != 0;
    capsLit = litNow;

    requireProperty(!dropping[device] || out.empty() || resynchronised, "nothing is delivered while dropping");
    if (resynchronised && !out.empty()) {
      requireProperty(out.front().type == eventKeyDown && out.front().event.keyCode == 0 &&
                          out.back().type == eventKeyDown && out.back().event.keyCode == 0,
                      "what a drop changed comes between two presses of no key");
    }
    for (const TranslatedEvent& e : out) {
      bool watched = false;
      for (const EventType t : watchedTypes) watched = watched || e.type == t;
      requireProperty(watched, "every event has a watched type");
      requireProperty(e.event.timestamp == clock, "an event carries its record's time");
    }
    requireModifierFlags(translator.flags(), capsLit);
  }
  return 0;
}
