/*
 * Feeds raw X key and button events to the translator and checks the event type, key code, flags
 * and nanosecond time that come out, or that nothing does. A translator remembers which modifiers
 * are held, so the calls within a test build on each other and their order matters; each test
 * starts from a fresh one. The flags describe the state after the change, and the key codes that
 * come out use another numbering than the X keycodes that go in.
 */
#include "raw_event_translator.h"

#include <gtest/gtest.h>

namespace kavrel::keys {
namespace {

// X key codes under the evdev rules.
constexpr std::uint8_t rwin = 134, lwin = 133, lfsh = 50, caps = 66, letterA = 38;

TEST(RawEventTranslator, ModifierKeysBecomeFlagChangesWithTheFlagsAfterTheChange) {
  RawEventTranslator t;
  auto down = t.keyPress(rwin, 10);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->type, eventFlagsChanged);
  EXPECT_EQ(down->event.keyCode, 54);
  EXPECT_EQ(down->event.flags, 0x100010u);
  // The server's 10 ms become 10,000,000 ns.
  EXPECT_EQ(down->event.timestamp, 10'000'000u);

  auto shift = t.keyPress(lfsh, 20);
  ASSERT_TRUE(shift);
  EXPECT_EQ(shift->event.keyCode, 56);
  EXPECT_EQ(shift->event.flags, 0x100010u | 0x20002u);

  auto twin = t.keyPress(lwin, 25);
  ASSERT_TRUE(twin);
  // Both Command keys share the mask 0x100000 and differ in the side bits 0x10 and 0x08, so the
  // twin adds 0x08 alone.
  EXPECT_EQ(twin->event.flags, 0x100018u | 0x20002u);

  auto up = t.keyRelease(rwin, 30);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->event.keyCode, 54);
  // Only the released side's bit 0x10 goes; the shared mask stays while the twin is held.
  EXPECT_EQ(up->event.flags, 0x100008u | 0x20002u);
}

TEST(RawEventTranslator, RawEventsThatAreNotStateChangesDeliverNothing) {
  RawEventTranslator t;
  EXPECT_FALSE(t.keyRelease(rwin, 1)) << "release of a key that is already up";
  ASSERT_TRUE(t.keyPress(rwin, 2));
  EXPECT_FALSE(t.keyPress(rwin, 3)) << "second press of a held modifier";
  EXPECT_FALSE(t.keyRelease(letterA, 4)) << "release of an ordinary key";
  for (std::uint32_t wheel : {4u, 5u, 6u, 7u}) EXPECT_FALSE(t.buttonPress(wheel, 5)) << "scroll " << wheel;
  EXPECT_EQ(t.flags(), 0x100010u);
}

TEST(RawEventTranslator, KeysAndButtonsAreOtherInput) {
  RawEventTranslator t;
  // A braced list is evaluated left to right, so these calls run in time order. The second press
  // of the same letter is delivered again, unlike that of a held modifier.
  const struct {
    std::optional<TranslatedEvent> event;
    EventType type;
  } cases[] = {
      {t.keyPress(letterA, 1), eventKeyDown},       {t.keyPress(letterA, 2), eventKeyDown},
      {t.buttonPress(1, 3), eventLeftMouseDown},    {t.buttonPress(3, 4), eventRightMouseDown},
      {t.buttonPress(2, 5), eventOtherMouseDown},   {t.buttonPress(8, 6), eventOtherMouseDown},
      {t.buttonPress(12, 7), eventOtherMouseDown},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.event);
    EXPECT_EQ(c.event->type, c.type);
  }
}

TEST(RawEventTranslator, CapsLockCountsWhileLockedNotWhileHeld) {
  RawEventTranslator t;
  auto press = t.keyPress(caps, 1);
  ASSERT_TRUE(press);
  EXPECT_EQ(press->event.keyCode, 57);
  // The lock state arrives through capsLockLocked, so the press alone leaves the flags at 0.
  EXPECT_EQ(press->event.flags, 0u);
  t.capsLockLocked(true);
  EXPECT_EQ(t.keyRelease(caps, 2)->event.flags, 0x10000u);
  EXPECT_EQ(t.keyPress(rwin, 3)->event.flags, 0x110010u);
}

TEST(RawEventTranslator, ServerNamesReplaceTheEvdevKeycodes) {
  RawEventTranslator t;
  t.forgetKeycodes();
  t.nameKeycode(200, "RALT");
  t.nameKeycode(201, "AC01");
  EXPECT_EQ(t.keyPress(108, 1)->type, eventKeyDown) << "108 is no longer right Alt";
  auto ralt = t.keyPress(200, 2);
  EXPECT_EQ(ralt->type, eventFlagsChanged);
  EXPECT_EQ(ralt->event.keyCode, 61);
  EXPECT_EQ(ralt->event.flags, 0x80040u);
  EXPECT_EQ(t.keyPress(201, 3)->type, eventKeyDown);
}

TEST(RawEventTranslator, KeysHeldAtStartAreInTheFlags) {
  RawEventTranslator t;
  t.keyAlreadyHeld(lfsh);
  t.keyAlreadyHeld(letterA);
  EXPECT_EQ(t.flags(), 0x20002u);
  // The key already counts as held, so its press changes nothing, while its release does.
  EXPECT_FALSE(t.keyPress(lfsh, 1));
  EXPECT_TRUE(t.keyRelease(lfsh, 2));
}

TEST(RawEventTranslator, KeysTheLayoutMakesModifiersAreHeldAsTheFunctionKey) {
  constexpr std::uint8_t menu = 135, launcher = 148, lctl = 37;
  RawEventTranslator t;
  // Caps Lock made Super and the menu key made Super by the modifier map;
  // left Control in it too, but it stays itself.
  t.layoutModifiers({caps, menu, lctl});
  auto capsDown = t.keyPress(caps, 1);
  ASSERT_TRUE(capsDown);
  EXPECT_EQ(capsDown->type, eventFlagsChanged);
  EXPECT_EQ(capsDown->event.keyCode, layoutModifierKeyCode);
  EXPECT_EQ(capsDown->event.flags, flagMaskSecondaryFn);
  EXPECT_FALSE(t.keyPress(caps, 2)) << "a held key repeating";
  EXPECT_EQ(t.keyPress(rwin, 3)->event.flags, flagMaskSecondaryFn | 0x100010u);
  EXPECT_EQ(t.keyPress(menu, 4)->event.keyCode, layoutModifierKeyCode);
  // Both layout keys share one key code and one flag, so the flag goes only with the last of them.
  EXPECT_EQ(t.keyRelease(caps, 5)->event.flags, flagMaskSecondaryFn | 0x100010u) << "the menu key is still held";
  EXPECT_EQ(t.keyRelease(menu, 6)->event.flags, 0x100010u);
  EXPECT_EQ(t.keyPress(lctl, 7)->event.keyCode, 59);

  // A new layout replaces the old: Caps Lock is Caps Lock again. A key
  // whose press the server answers with a modifier is one from then on.
  t.layoutModifiers({});
  EXPECT_EQ(t.keyPress(caps, 8)->event.keyCode, 57);
  EXPECT_EQ(t.keyPress(launcher, 9)->type, eventKeyDown);
  // The press went out as an ordinary key down. From here on the flag is set, and the release
  // carries the layout modifier's key code.
  t.keySetsModifier(launcher);
  EXPECT_EQ(t.flags() & flagMaskSecondaryFn, flagMaskSecondaryFn);
  EXPECT_EQ(t.keyRelease(launcher, 10)->event.keyCode, layoutModifierKeyCode);
  t.keySetsModifier(rwin);
  EXPECT_EQ(t.keyRelease(rwin, 11)->event.keyCode, 54) << "the watched key stays a physical key";

  // Held when watching begins.
  RawEventTranslator atStart;
  atStart.layoutModifiers({menu});
  atStart.keyAlreadyHeld(menu);
  EXPECT_EQ(atStart.flags(), flagMaskSecondaryFn);
}

TEST(RawEventTranslator, TheServerClockIsUnwrappedTo64Bits) {
  RawEventTranslator t;
  const std::uint64_t ms = 1'000'000;
  // ms is 64 bits wide, so the expected product is not cut to 32 bits.
  EXPECT_EQ(t.buttonPress(1, 0xFFFFFFF0u)->event.timestamp, 0xFFFFFFF0u * ms);
  EXPECT_EQ(t.buttonPress(1, 0xFFFFFFEFu)->event.timestamp, 0xFFFFFFEFu * ms) << "a late event is no wrap";
  // Falling from 0xFFFFFFEF to 5 is a wrap of the 32-bit millisecond counter and adds 2^32; the 1
  // ms step back above adds nothing.
  EXPECT_EQ(t.buttonPress(1, 5)->event.timestamp, (0x100000000u + 5) * ms);
  EXPECT_EQ(t.buttonPress(1, 6)->event.timestamp, (0x100000000u + 6) * ms);
}

}  // namespace
}  // namespace kavrel::keys
