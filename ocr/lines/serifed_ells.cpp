#include "serifed_ells.h"

#include <algorithm>

namespace kavrel::ocr {

namespace {

// Fewer rows than this tell too little of a shape.
constexpr int minHeight = 10;
// The stem is where the ink begins along the middle rows, from and to these
// shares of the height; the serif lies in the top rows, this share of it.
constexpr double stemFrom = 0.4, stemTo = 0.6;
constexpr double serifRows = 0.2;
// A serif reaches this share of the ink's width left of the stem at least.
constexpr double minSerifReach = 0.2;

}  // namespace

bool serifedEll(int left, int top, int right, int bottom, const IsInk& ink) {
  const InkBounds bounds = inkBounds(left, top, right, bottom, ink);
  const int x0 = bounds.left, x1 = bounds.right, y0 = bounds.top;
  const int w = bounds.width(), h = bounds.height();
  if (h < minHeight) return false;
  const auto firstInk = [&](int from, int to) {
    int first = x1 + 1;
    for (int y = from; y < to; ++y)
      for (int x = x0; x < first; ++x)
        if (ink(x, y)) first = x;
    return first;
  };
  const int stem = firstInk(y0 + static_cast<int>(stemFrom * h), y0 + static_cast<int>(stemTo * h) + 1);
  const int serif = firstInk(y0, y0 + std::max(1, static_cast<int>(serifRows * h)));
  return stem - serif >= std::max(2.0, minSerifReach * w);
}

}  // namespace kavrel::ocr
