// For the keyboard fuzz targets: the bytes of an input read one by one, and
// the property every delivered modifier state keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fuzz_property.h"
#include "watched_key.h"

namespace kavrel::keys {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint32_t word() {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= std::uint32_t{byte()} << (8 * i);
    return value;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

// Each device-independent mask and the side bits of the keys that set it.
inline constexpr struct {
  EventFlags mask, sides;
} modifierPairs[] = {{flagMaskCommand, 0x08 | 0x10},
                     {flagMaskAlternate, 0x20 | 0x40},
                     {flagMaskShift, 0x02 | 0x04},
                     {flagMaskControl, 0x01 | 0x2000}};
inline constexpr EventFlags modifierBits = 0x01 | 0x02 | 0x04 | 0x08 | 0x10 | 0x20 | 0x40 | 0x2000 |
                                           flagMaskAlphaShift | flagMaskShift | flagMaskControl |
                                           flagMaskAlternate | flagMaskCommand | flagMaskSecondaryFn;

// The flags hold modifier bits only, each mask is set exactly while a key of
// its pair is down, and Caps Lock's exactly while it is locked.
inline void requireModifierFlags(EventFlags flags, bool capsLocked) {
  requireProperty((flags & ~modifierBits) == 0, "the flags hold modifier bits only");
  for (const auto& pair : modifierPairs)
    requireProperty(((flags & pair.mask) != 0) == ((flags & pair.sides) != 0),
                    "a mask is set exactly while a key of its pair is down");
  requireProperty(((flags & flagMaskAlphaShift) != 0) == capsLocked, "Caps Lock's mask follows the lock");
}

}  // namespace kavrel::keys
