#include "marked_zeros.h"

#include <algorithm>

namespace kavrel::ocr {

namespace {

// Fewer rows than this tell too little of a shape.
constexpr int minHeight = 10;
// A zero is this many times as wide as it is high, at least and at most.
constexpr double minAspect = 0.4, maxAspect = 0.9;
// Its middle rows: from and to these shares of its height.
constexpr double middleFrom = 0.3, middleTo = 0.7;
// Along them its sides move in by this share of its width at most; the
// waist of an "8" takes them further in, the open side of a "6" or a "9"
// leaves one side far in.
constexpr double maxSideDrift = 0.15;
// The rows that close the oval at its top and bottom: this share of its
// height.
constexpr double capShare = 0.15;

}  // namespace

bool zeroShaped(int left, int top, int right, int bottom, const IsInk& ink) {
  const InkBounds bounds = inkBounds(left, top, right, bottom, ink);
  const int x0 = bounds.left, x1 = bounds.right, y0 = bounds.top, y1 = bounds.bottom;
  const int w = bounds.width(), h = bounds.height();
  if (h < minHeight || w < minAspect * h || w > maxAspect * h) return false;

  const int middle = (x0 + x1) / 2;
  const auto closedAcross = [&](int from, int to) {
    for (int y = from; y < to; ++y)
      if (ink(middle - 1, y) || ink(middle, y) || ink(middle + 1, y)) return true;
    return false;
  };
  const int cap = std::max(1, static_cast<int>(capShare * h));
  if (!closedAcross(y0, y0 + cap) || !closedAcross(y1 + 1 - cap, y1 + 1)) return false;

  // How far in each side lies at its furthest, along the middle rows.
  int leftIn = x0, rightIn = x1;
  for (int y = y0 + static_cast<int>(middleFrom * h); y <= y0 + static_cast<int>(middleTo * h); ++y) {
    int first = x1 + 1, last = x0 - 1;
    for (int x = x0; x <= x1; ++x)
      if (ink(x, y)) first = std::min(first, x), last = x;
    if (last < first) return false;
    leftIn = std::max(leftIn, first);
    rightIn = std::min(rightIn, last);
  }
  const double drift = maxSideDrift * w;
  return leftIn - x0 <= drift && x1 - rightIn <= drift;
}

bool counterMarked(int left, int top, int right, int bottom, const IsInk& ink) {
  const InkBounds bounds = inkBounds(left, top, right, bottom, ink);
  const int h = bounds.height();
  if (h < minHeight) return false;
  for (int y = bounds.top + static_cast<int>(middleFrom * h); y <= bounds.top + static_cast<int>(middleTo * h); ++y) {
    int runs = 0;
    for (int x = bounds.left; x <= bounds.right; ++x)
      if (ink(x, y) && (x == bounds.left || !ink(x - 1, y))) ++runs;
    if (runs >= 3) return true;
  }
  return false;
}

}  // namespace kavrel::ocr
