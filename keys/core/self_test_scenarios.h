// The built-in scripted key sequences. They are also the acceptance cases of
// the tap rule: a correct rule passes every one for both keys.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace kavrel::keys {

enum class ScriptedKind {
  down,         // the watched key pressed, no other modifier held
  chordDown,    // the watched key pressed while another modifier is held
  up,           // the watched key released
  otherMod,     // left Shift pressed
  otherSide,    // a change of the left-hand twin, fed as its release
  otherSideUp,  // the left-hand twin released: the same call as otherSide
  key,          // other input: a key typed or a mouse click
};

struct ScriptedEvent {
  ScriptedKind kind;
  double at;  // seconds from the start of the scenario
};

struct Scenario {
  std::string_view name;
  std::span<const ScriptedEvent> events;
  std::int64_t expected;  // taps the rule must report over the whole sequence
};

namespace scripted {
using enum ScriptedKind;
inline constexpr ScriptedEvent quickTap[] = {{down, 0}, {up, 0.15}};
inline constexpr ScriptedEvent shortcut[] = {{down, 0}, {key, 0.05}, {up, 0.12}};
inline constexpr ScriptedEvent heldTooLong[] = {{down, 0}, {up, 0.8}};
inline constexpr ScriptedEvent chord[] = {{chordDown, 0}, {up, 0.12}};
inline constexpr ScriptedEvent shiftDuring[] = {{down, 0}, {otherMod, 0.05}, {up, 0.12}};
inline constexpr ScriptedEvent leftHandKey[] = {{otherSide, 0}, {otherSideUp, 0.1}};
inline constexpr ScriptedEvent tapsCloseTogether[] = {{down, 0}, {up, 0.08}, {down, 0.2}, {up, 0.28}};
inline constexpr ScriptedEvent tapsFarApart[] = {{down, 0}, {up, 0.08}, {down, 0.6}, {up, 0.68}};
inline constexpr ScriptedEvent clickWhileHeld[] = {{down, 0}, {key, 0.1}, {up, 0.2}};
inline constexpr ScriptedEvent upWithoutDown[] = {{up, 0.1}};
}  // namespace scripted

inline constexpr std::array<Scenario, 10> scenarios{{
    {"a quick tap", scripted::quickTap, 1},
    {"a shortcut (\u2318C, Option+E) is not a tap", scripted::shortcut, 0},
    {"held too long is not a tap", scripted::heldTooLong, 0},
    {"with another modifier already held is not a tap", scripted::chord, 0},
    {"Shift pressed during it is not a tap", scripted::shiftDuring, 0},
    {"the left-hand key is not the key", scripted::leftHandKey, 0},
    {"two taps 0.2 s apart count once", scripted::tapsCloseTogether, 1},
    {"two taps 0.6 s apart count twice", scripted::tapsFarApart, 2},
    {"a click while held is not a tap", scripted::clickWhileHeld, 0},
    {"an up with no down is not a tap", scripted::upWithoutDown, 0},
}};

}  // namespace kavrel::keys
