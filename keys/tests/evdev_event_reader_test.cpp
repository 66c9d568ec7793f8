/*
 * Feeds hand-made kernel records to EvdevEventReader and compares the events that come out. Each
 * reader stands for one device: it drops what is no new press or modifier change, and asks the
 * device for its state after lost events. Held modifiers and Caps Lock live beyond the single
 * reader, so readers sharing one RawEventTranslator add to each other's flags. feed appends to the
 * vector it is given, which is why tests clear it between the set-up and the part they check.
 */
#include "evdev_event_reader.h"

#include <gtest/gtest.h>
#include <linux/input-event-codes.h>

#include <string>

namespace kavrel::keys {
namespace {

// Record and event times are in nanoseconds: an `at` of 5 becomes 5'000'000.
constexpr std::uint64_t ms = 1'000'000;

// The kernel's values are 1 for a press, 0 for a release and 2 for autorepeat.
InputRecord key(std::uint64_t at, std::uint16_t code, std::int32_t value) { return {at * ms, EV_KEY, code, value}; }
// Ends a group of records. Key events come out without waiting for it; after a drop it is the
// point where reading resumes.
InputRecord report(std::uint64_t at) { return {at * ms, EV_SYN, SYN_REPORT, 0}; }
InputRecord dropped(std::uint64_t at) { return {at * ms, EV_SYN, SYN_DROPPED, 0}; }

// A device whose state, when asked after a drop, is `snapshot`.
struct Device {
  // Read when the reader asks, not when ask() is called, so a test may fill it in later.
  DeviceSnapshot snapshot;
  int asked = 0;
  // The callback holds a pointer to this Device, which must therefore stay in place and outlive
  // the reader.
  AskDevice ask() {
    return [this] {
      ++asked;
      return std::optional<DeviceSnapshot>(snapshot);
    };
  }
};

// Gives type:keyCode/flags and a space for each event, and an empty string for none. Times are
// left out, so tests that care about them compare them separately.
std::string describe(const std::vector<TranslatedEvent>& events) {
  std::string out;
  for (const TranslatedEvent& e : events)
    out += std::to_string(e.type) + ":" + std::to_string(e.event.keyCode) + "/" + std::to_string(e.event.flags) + " ";
  return out;
}

// Every modifier key of the kernel is the key the X server reports under the
// evdev rules: the same virtual key code and the same flags, press and release.
TEST(EvdevEventReader, ModifierKeysAreTheKeysTheXServerReports) {
  const std::uint16_t codes[] = {KEY_RIGHTMETA, KEY_LEFTMETA, KEY_RIGHTALT, KEY_LEFTALT, KEY_LEFTSHIFT,
                                 KEY_RIGHTSHIFT, KEY_LEFTCTRL, KEY_RIGHTCTRL, KEY_CAPSLOCK};
  for (const std::uint16_t code : codes) {
    // One translator for each path, and new ones for each code: a shared one would carry a held
    // modifier from one path or key into the next.
    RawEventTranslator fromKernel, fromServer;
    Device device;
    EvdevEventReader reader(fromKernel, device.ask());
    std::vector<TranslatedEvent> kernel;
    reader.feed(key(5, code, 1), kernel);
    reader.feed(report(5), kernel);
    reader.feed(key(9, code, 0), kernel);
    reader.feed(report(9), kernel);
    // X key codes are the kernel's plus 8: KEY_RIGHTMETA, 126, is 134 to the server. This side
    // takes its time in milliseconds, unscaled.
    const auto pressed = fromServer.keyPress(static_cast<std::uint8_t>(code + 8), 5);
    const auto released = fromServer.keyRelease(static_cast<std::uint8_t>(code + 8), 9);
    // Exactly two events also means that the reports added none; the indexing below depends on it.
    ASSERT_EQ(kernel.size(), 2u) << code;
    EXPECT_EQ(kernel[0].type, pressed->type) << code;
    EXPECT_EQ(kernel[0].event.keyCode, pressed->event.keyCode) << code;
    EXPECT_EQ(kernel[0].event.flags, pressed->event.flags) << code;
    EXPECT_EQ(kernel[0].event.timestamp, 5 * ms);
    EXPECT_EQ(kernel[1].event.keyCode, released->event.keyCode) << code;
    EXPECT_EQ(kernel[1].event.flags, released->event.flags) << code;
  }
}

TEST(EvdevEventReader, KeysButtonsAndWhatIsNeither) {
  struct Case {
    const char* what;
    InputRecord record;
    std::string expected;  // type:keyCode/flags of each event
  };
  // A letter's press shows its X code, 30 + 8 = 38. KEY_MICMUTE is 248, and 256 does not fit in
  // eight bits, yet the press still has to come out, with key code 0, since it too is a key
  // pressed.
  const Case cases[] = {
      {"a letter", key(1, KEY_A, 1), "10:38/0 "},
      {"a letter's release", key(1, KEY_A, 0), ""},
      {"a key beyond the X server's range", key(1, KEY_MICMUTE, 1), "10:0/0 "},
      {"left button", key(1, BTN_LEFT, 1), "1:0/0 "},
      {"right button", key(1, BTN_RIGHT, 1), "3:0/0 "},
      {"middle button", key(1, BTN_MIDDLE, 1), "25:0/0 "},
      {"side button", key(1, BTN_SIDE, 1), "25:0/0 "},
      {"a button's release", key(1, BTN_LEFT, 0), ""},
      {"a touch", key(1, BTN_TOUCH, 1), ""},
      {"a gamepad button", key(1, BTN_SOUTH, 1), ""},
      {"wheel", {ms, EV_REL, REL_WHEEL, 1}, ""},
      {"motion", {ms, EV_REL, REL_X, 5}, ""},
  };
  for (const Case& c : cases) {
    RawEventTranslator translator;
    Device device;
    EvdevEventReader reader(translator, device.ask());
    std::vector<TranslatedEvent> out;
    // A release counts only for a key that is down, so the key is pressed first and that press's
    // event is thrown away. Without this the empty results for releases would prove nothing.
    if (c.record.value == 0 && c.record.type == EV_KEY) reader.feed({0, EV_KEY, c.record.code, 1}, out);
    out.clear();
    reader.feed(c.record, out);
    EXPECT_EQ(describe(out), c.expected) << c.what;
  }
}

TEST(EvdevEventReader, AutorepeatIsNoNewPress) {
  RawEventTranslator translator;
  Device device;
  EvdevEventReader reader(translator, device.ask());
  std::vector<TranslatedEvent> out;
  reader.feed(key(1, KEY_RIGHTMETA, 1), out);
  for (int i = 0; i < 5; ++i) reader.feed(key(2 + i, KEY_RIGHTMETA, 2), out);
  reader.feed(key(10, KEY_A, 1), out);
  for (int i = 0; i < 5; ++i) reader.feed(key(11 + i, KEY_A, 2), out);
  // Twelve records leave two events. 1048592 is 0x100010, flagMaskCommand | 0x10 for right Super,
  // which the letter carries too because that key is still held.
  EXPECT_EQ(describe(out), "12:54/1048592 10:38/1048592 ");
}

TEST(EvdevEventReader, CapsLockFollowsItsLightAndHeldModifiersCountAcrossKeyboards) {
  RawEventTranslator translator;
  Device keyboardA, keyboardB;
  EvdevEventReader a(translator, keyboardA.ask()), b(translator, keyboardB.ask());
  std::vector<TranslatedEvent> out;
  a.feed({ms, EV_LED, LED_CAPSL, 1}, out);
  a.feed(key(2, KEY_LEFTSHIFT, 1), out);
  b.feed(key(3, KEY_RIGHTMETA, 1), out);
  // The light's record changes state without an event of its own, so only the two presses are
  // here.
  ASSERT_EQ(out.size(), 2u);
  // Caps Lock and Shift come from the first keyboard, Command from the second. The low bits tell
  // the side: 0x02 for left Shift, 0x10 for right Super.
  EXPECT_EQ(out[1].event.flags, flagMaskAlphaShift | flagMaskShift | 0x02 | flagMaskCommand | 0x10);
  a.feed({4 * ms, EV_LED, LED_CAPSL, 0}, out);
  b.feed(key(5, KEY_RIGHTMETA, 0), out);
  // With the light out and Super released, the Shift still held on the other keyboard is all that
  // remains.
  EXPECT_EQ(out.back().event.flags, flagMaskShift | 0x02);
}

TEST(EvdevEventReader, KeysDownAtTheStartAreHeld) {
  RawEventTranslator translator;
  Device device;
  EvdevEventReader reader(translator, device.ask());
  DeviceSnapshot start;
  start.keysDown.set(KEY_LEFTCTRL);
  start.capsLockLit = true;
  // Takes no event vector: keys already down become state, not presses.
  reader.startWith(start);
  std::vector<TranslatedEvent> out;
  reader.feed(key(1, KEY_LEFTCTRL, 1), out);
  EXPECT_TRUE(out.empty()) << "already down";
  reader.feed(key(2, KEY_RIGHTMETA, 1), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].event.flags, flagMaskAlphaShift | flagMaskControl | 0x01 | flagMaskCommand | 0x10);
}

// Lost events: the state comes from the device, and what changed meanwhile
// sits between two presses of no key, so that it can complete no tap.
TEST(EvdevEventReader, AfterADropTheDeviceIsAskedAndNothingCanBeATap) {
  struct Case {
    const char* what;
    bool downBefore;  // right Super down before the drop
    bool downAfter;   // ...and by the device's word after it
    std::string expected;
  };
  // The first press of key 0 carries the flags from before the change, the last one those after
  // it: 1048592 then 0 when right Super was released. Without a change there are no such presses
  // either.
  const Case cases[] = {
      {"released meanwhile", true, false, "10:0/1048592 12:54/0 10:0/0 "},
      {"pressed meanwhile", false, true, "10:0/0 12:54/1048592 10:0/1048592 "},
      {"nothing changed", true, true, ""},
  };
  for (const Case& c : cases) {
    RawEventTranslator translator;
    Device device;
    // Only right Super is ever in the snapshot, so the letter pressed during the gap must not
    // appear in the result.
    if (c.downAfter) device.snapshot.keysDown.set(KEY_RIGHTMETA);
    EvdevEventReader reader(translator, device.ask());
    std::vector<TranslatedEvent> out;
    if (c.downBefore) reader.feed(key(1, KEY_RIGHTMETA, 1), out);
    out.clear();
    reader.feed(dropped(2), out);
    reader.feed(key(3, KEY_A, 1), out);  // incomplete: dropped with the rest
    reader.feed(report(4), out);
    EXPECT_EQ(device.asked, 1) << c.what;
    EXPECT_EQ(describe(out), c.expected) << c.what;
    // What was found out is stamped with the time of the closing report, 4 ms, not that of the
    // drop at 2.
    for (const TranslatedEvent& e : out) EXPECT_EQ(e.event.timestamp, 4 * ms) << c.what;
  }
}

}  // namespace
}  // namespace kavrel::keys
