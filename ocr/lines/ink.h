// The ink of a line's image, as the rules that look at its shapes see it.
#pragma once

#include <algorithm>
#include <functional>

namespace kavrel::ocr {

// Whether the pixel at column `x`, row `y` is ink.
using IsInk = std::function<bool(int x, int y)>;

// The first and last column and row that hold ink; `right` before `left`
// when none does.
struct InkBounds {
  int left = 0, top = 0, right = -1, bottom = -1;

  int width() const { return right - left + 1; }
  int height() const { return bottom - top + 1; }
};

// Where the ink within the columns `left` to `right` and the rows `top` to
// `bottom` (the last of each excluded) lies.
inline InkBounds inkBounds(int left, int top, int right, int bottom, const IsInk& ink) {
  InkBounds bounds{right, bottom, left - 1, top - 1};
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (ink(x, y)) {
        bounds.left = std::min(bounds.left, x), bounds.right = std::max(bounds.right, x);
        bounds.top = std::min(bounds.top, y), bounds.bottom = std::max(bounds.bottom, y);
      }
  return bounds;
}

}  // namespace kavrel::ocr
