// Turns the kernel's input events of one device into the watcher's events,
// through the translator that every device shares (a modifier held on one
// keyboard is held for all). Pure code over the kernel's numbers: the
// evdev keyboard feeds it what it read off the device.
#pragma once

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "raw_event_translator.h"

namespace kavrel::keys {

// One `struct input_event`, its time in nanoseconds of the monotonic clock.
struct InputRecord {
  std::uint64_t nanoseconds;
  std::uint16_t type;
  std::uint16_t code;
  std::int32_t value;
};

inline constexpr std::size_t evdevKeyCount = 0x300;  // KEY_CNT
using EvdevKeys = std::bitset<evdevKeyCount>;

// What a device says of itself when asked, after events were dropped: the
// keys down and whether Caps Lock's light is on. Nothing when it cannot be
// asked (it has gone).
struct DeviceSnapshot {
  EvdevKeys keysDown;
  bool capsLockLit = false;
};
using AskDevice = std::function<std::optional<DeviceSnapshot>()>;

// The X key code the evdev rules give a kernel key code; 0 (no modifier, an
// ordinary key) beyond the X range.
std::uint8_t xKeycodeOf(std::uint16_t evdevCode);

class EvdevEventReader {
 public:
  EvdevEventReader(RawEventTranslator& translator, AskDevice askDevice);

  // Keys already down when watching begins.
  void startWith(const DeviceSnapshot& snapshot);

  // One event of the device; what the watcher must hear of it is appended.
  void feed(const InputRecord& record, std::vector<TranslatedEvent>& out);

 private:
  void key(std::uint16_t code, std::int32_t value, std::uint64_t at, std::vector<TranslatedEvent>& out);
  void resynchronise(std::uint64_t at, std::vector<TranslatedEvent>& out);

  RawEventTranslator& translator_;
  AskDevice askDevice_;
  EvdevKeys down_;         // this device's keys as its events left them
  bool dropping_ = false;  // events were lost: wait for the end of the report
};

}  // namespace kavrel::keys
