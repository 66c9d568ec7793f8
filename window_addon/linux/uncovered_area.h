// Whether any part of a rectangle is left when others are laid over it.
#pragma once

#include <cstdint>
#include <vector>

namespace kavrel::window {

struct PixelRect {
  std::int64_t x, y, width, height;
};

// True when some pixel of `target` lies outside every one of `covers`.
bool partUncovered(const PixelRect& target, const std::vector<PixelRect>& covers);

// `rect` cut down to `bounds`; empty (zero size) when they do not meet.
PixelRect clipTo(const PixelRect& rect, const PixelRect& bounds);

}  // namespace kavrel::window
