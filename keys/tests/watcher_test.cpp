/*
 * Runs watch() with ScriptedKeyboard as both the platform and the line writer, so platform calls
 * and printed lines land in one log whose order can be compared. The Watch tests check the startup
 * sequence, its early exits and the status returned. The TapCallback tests script events that
 * runLoop hands to the callback one after another; it returns after the last, so watch() returns
 * too and the results can be read.
 */
#include "watcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scripted_keyboard.h"

namespace kavrel::keys {
namespace {

using Log = std::vector<std::string>;

TEST(Watch, InstallsTheTapThenSaysReadyThenRunsTheLoop) {
  ScriptedKeyboard keyboard;
  EXPECT_EQ(watch(rightCommand, false, keyboard, keyboard), 0);
  // The event mask is 2^1 + 2^3 + 2^10 + 2^12 + 2^25. Listening for another set of events changes
  // this number in every expected log.
  EXPECT_EQ(keyboard.log, (Log{"preflight", "createTap 33559562", "addToRunLoop", "enableTap", "startInputReader",
                               "emit ready", "runLoop"}));
}

TEST(Watch, NeedsPermissionWhenItIsMissingOrNoTapCanBeMade) {
  const struct {
    const char* name;
    // Whether to ask for permission when the first query says no. Without it the log still shows a
    // second query.
    bool request;
    // The last answer repeats, so {false} refuses every query and {false, true} grants the second.
    // The list must not be empty, since the script reads its front.
    std::vector<bool> answers;
    // When false, createTap returns null, and the run ends with needs-permission and status 2 even
    // though access was granted.
    bool tapAvailable;
    Log log;
    int status;
  } cases[] = {
      {"missing, not asked", false, {false}, true, {"preflight", "preflight", "emit needs-permission"}, 2},
      {"missing, asked in vain", true, {false}, true, {"preflight", "request", "preflight", "emit needs-permission"}, 2},
      {"missing, then granted", true, {false, true}, true,
       {"preflight", "request", "preflight", "createTap 33559562", "addToRunLoop", "enableTap", "startInputReader",
        "emit ready", "runLoop"}, 0},
      {"present, asks nothing", true, {true}, true,
       {"preflight", "createTap 33559562", "addToRunLoop", "enableTap", "startInputReader", "emit ready", "runLoop"}, 0},
      {"no tap", false, {true}, false, {"preflight", "createTap 33559562", "emit needs-permission"}, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeyboard keyboard;
    keyboard.preflightAnswers = c.answers;
    keyboard.tapAvailable = c.tapAvailable;
    EXPECT_EQ(watch(rightCommand, c.request, keyboard, keyboard), c.status);
    EXPECT_EQ(keyboard.log, c.log);
  }
}

// Modifier flags as the platform reports them: the shared mask plus the side bit.
constexpr EventFlags rightCmd = 0x100000 | 0x10, leftCmd = 0x100000 | 0x08;
// The side bits tell left from right. With both Command keys down the flags are 0x100018, and
// after one is released the shared mask alone still says Command is held.
constexpr EventFlags rightOpt = 0x80000 | 0x40, leftOpt = 0x80000 | 0x20;
constexpr EventFlags leftShift = 0x20000 | 0x02, capsLocked = 0x10000;
constexpr EventType flagsChanged = eventFlagsChanged;

TEST(TapCallback, TurnsModifierChangesIntoTapLines) {
  // In the case with a tap of each key the releases come at 100 and 200 ms, closer than the 0.3 s
  // gap, yet both count: the gap is kept for each key separately. A locked Caps Lock counts as
  // another modifier, so it keeps the press from being a tap.
  const struct {
    const char* name;
    const WatchedKey& key;
    // A press and a release come with the same type and key code; the flags after the change tell
    // them apart. In "both held, right released first", code 54 with only leftCmd left in the
    // flags is the right key going up.
    std::vector<Delivery> deliveries;
    std::vector<std::string> lines;
  } cases[] = {
      {"right Command alone", rightCommand, {{flagsChanged, rightCmd, 54, 0}, {flagsChanged, 0, 54, 100}}, {"tap"}},
      {"left Command alone", rightCommand, {{flagsChanged, leftCmd, 55, 0}, {flagsChanged, 0, 55, 100}},
       {"tap-other"}},
      {"a tap of each key, 0.1 s apart", rightCommand,
       {{flagsChanged, rightCmd, 54, 0}, {flagsChanged, 0, 54, 100},
        {flagsChanged, leftCmd, 55, 150}, {flagsChanged, 0, 55, 200}},
       {"tap", "tap-other"}},
      {"Shift held before", rightCommand,
       {{flagsChanged, leftShift, 56, 0}, {flagsChanged, leftShift | rightCmd, 54, 50},
        {flagsChanged, leftShift, 54, 150}, {flagsChanged, 0, 56, 200}},
       {}},
      {"Shift pressed during", rightCommand,
       {{flagsChanged, rightCmd, 54, 0}, {flagsChanged, rightCmd | leftShift, 56, 50},
        {flagsChanged, rightCmd, 56, 80}, {flagsChanged, 0, 54, 120}},
       {}},
      {"both held, right released first", rightCommand,
       {{flagsChanged, rightCmd, 54, 0}, {flagsChanged, rightCmd | leftCmd, 55, 20},
        {flagsChanged, leftCmd, 54, 100}, {flagsChanged, 0, 55, 150}},
       {}},
      {"both held, left released first", rightCommand,
       {{flagsChanged, leftCmd, 55, 0}, {flagsChanged, rightCmd | leftCmd, 54, 20},
        {flagsChanged, rightCmd, 55, 100}, {flagsChanged, 0, 54, 150}},
       {}},
      {"a key typed during", rightCommand,
       {{flagsChanged, rightCmd, 54, 0}, {eventKeyDown, rightCmd, 8, 50}, {flagsChanged, 0, 54, 100}}, {}},
      {"left button during", rightCommand,
       {{flagsChanged, rightCmd, 54, 0}, {eventLeftMouseDown, rightCmd, 0, 50}, {flagsChanged, 0, 54, 100}}, {}},
      {"right button during", rightCommand,
       {{flagsChanged, rightCmd, 54, 0}, {eventRightMouseDown, rightCmd, 0, 50}, {flagsChanged, 0, 54, 100}}, {}},
      {"other button during", rightCommand,
       {{flagsChanged, rightCmd, 54, 0}, {eventOtherMouseDown, rightCmd, 0, 50}, {flagsChanged, 0, 54, 100}}, {}},
      {"a key typed during a left-hand press", rightCommand,
       {{flagsChanged, leftCmd, 55, 0}, {eventKeyDown, leftCmd, 8, 50}, {flagsChanged, 0, 55, 100}}, {}},
      {"held 0.46 s", rightCommand, {{flagsChanged, rightCmd, 54, 0}, {flagsChanged, 0, 54, 460}}, {}},
      {"held 0.45 s", rightCommand, {{flagsChanged, rightCmd, 54, 0}, {flagsChanged, 0, 54, 450}}, {"tap"}},
      {"Caps Lock in the flags of the down", rightCommand,
       {{flagsChanged, capsLocked | rightCmd, 54, 0}, {flagsChanged, capsLocked, 54, 100}}, {}},
      {"right Option watched", rightOption, {{flagsChanged, rightOpt, 61, 0}, {flagsChanged, 0, 61, 100}}, {"tap"}},
      {"left Option is its twin", rightOption, {{flagsChanged, leftOpt, 58, 0}, {flagsChanged, 0, 58, 100}},
       {"tap-other"}},
      {"Command is another modifier for right Option", rightOption,
       {{flagsChanged, rightCmd, 54, 0}, {flagsChanged, rightCmd | rightOpt, 61, 20},
        {flagsChanged, rightCmd, 61, 100}, {flagsChanged, 0, 54, 150}},
       {}},
      {"right Command is no tap while right Option is watched", rightOption,
       {{flagsChanged, rightCmd, 54, 0}, {flagsChanged, 0, 54, 100}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedKeyboard keyboard;
    keyboard.deliveries = c.deliveries;
    watch(c.key, false, keyboard, keyboard);
    // "ready" is printed before the loop starts, so it heads the output of every case, and an
    // empty list means nothing may follow it.
    std::vector<std::string> expected{"ready"};
    expected.insert(expected.end(), c.lines.begin(), c.lines.end());
    EXPECT_EQ(keyboard.lines, expected);
  }
}

TEST(TapCallback, ReenablesTheTapOnEachDisabledNoticeAndKeepsThePress) {
  ScriptedKeyboard keyboard;
  // The notices carry flags 0 and key code 0. Taken for a modifier change they could disturb the
  // press, which here must last from 0 to 100 ms and still give a tap.
  keyboard.deliveries = {{flagsChanged, rightCmd, 54, 0},
                         {eventTapDisabledByTimeout, 0, 0, 0},
                         {eventTapDisabledByUserInput, 0, 0, 0},
                         {flagsChanged, 0, 54, 100}};
  watch(rightCommand, false, keyboard, keyboard);
  // One enableTap after runLoop for each notice, both before the tap line. The script would log
  // "enableTap?" if it were handed a tap it did not create.
  EXPECT_EQ(keyboard.log, (Log{"preflight", "createTap 33559562", "addToRunLoop", "enableTap", "startInputReader",
                               "emit ready", "runLoop", "enableTap", "enableTap", "emit tap"}));
}

}  // namespace
}  // namespace kavrel::keys
