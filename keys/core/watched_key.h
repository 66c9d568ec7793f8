// Which right-hand modifier key is watched, and how it and its left-hand twin
// show up in the modifier flags of a keyboard event.
#pragma once

#include <cstdint>
#include <string_view>

namespace kavrel::keys {

// A 64-bit modifier flags word: device-independent masks in the high bits,
// device-dependent side bits in the low bits.
using EventFlags = std::uint64_t;

inline constexpr EventFlags flagMaskAlphaShift = 0x10000;   // Caps Lock
inline constexpr EventFlags flagMaskShift = 0x20000;
inline constexpr EventFlags flagMaskControl = 0x40000;
inline constexpr EventFlags flagMaskAlternate = 0x80000;    // Option
inline constexpr EventFlags flagMaskCommand = 0x100000;
inline constexpr EventFlags flagMaskSecondaryFn = 0x800000;

// What counts as "another modifier". Caps Lock is one: a press made while it
// is engaged is never a tap. The numeric-pad, help and non-coalesced masks
// are not modifiers.
inline constexpr EventFlags allModifiers = flagMaskCommand | flagMaskAlternate | flagMaskControl |
                                           flagMaskShift | flagMaskSecondaryFn | flagMaskAlphaShift;
static_assert(allModifiers == 0x9F0000);

// The record is fixed once built: every field is const.
struct WatchedKey {
  const std::string_view name;      // how the command line selects the key
  const std::int64_t keyCode;       // virtual key code of the right-hand key
  const std::uint64_t ownSide;      // side bit set while the right-hand key is held
  const std::uint64_t otherSide;    // side bit of the left-hand twin
  const EventFlags ownFlag;         // device-independent mask shared with the twin
  const std::int64_t otherKeyCode;  // virtual key code of the left-hand twin
};

inline constexpr WatchedKey rightCommand{"right-command", 54, 0x10, 0x08, flagMaskCommand, 55};
inline constexpr WatchedKey rightOption{"right-option", 61, 0x40, 0x20, flagMaskAlternate, 58};

// Virtual key code of left Shift, the modifier the scripted cases press.
inline constexpr std::int64_t leftShiftKeyCode = 56;

}  // namespace kavrel::keys
