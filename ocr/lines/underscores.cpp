#include "underscores.h"

#include <algorithm>

namespace kavrel::ocr {

namespace {

// An underscore is at least this share of an x-height wide, and at most
// this share of it high; it lies below the baseline, from this share of
// an x-height under it (the foot of an "L" lies on it) to this share.
constexpr double minWidthShare = 0.5;
constexpr double maxHeightShare = 0.35;
constexpr double minDrop = 0.1, maxDrop = 0.8;
// Its bar runs on under the characters beside it by at most this share of
// an x-height: the blur of its ends, a side bearing.
constexpr double maxRunOn = 0.35;
// Ink higher than this many x-heights above the baseline belongs to the
// line above (its underscores, its descenders), which a line's image may
// show at its top.
constexpr double lineReach = 2.0;

}  // namespace

std::vector<Underscore> findUnderscores(int width, int height, double baseline, double baselineSlope, double xHeight,
                                        const IsInk& ink) {
  if (xHeight <= 0) return {};
  std::vector<int> top(width, -1), bottom(width, -1);
  for (int x = 0; x < width; ++x)
    for (int y = std::max(0, static_cast<int>(baseline + baselineSlope * x - lineReach * xHeight)); y < height; ++y)
      if (ink(x, y)) {
        if (top[x] < 0) top[x] = y;
        bottom[x] = y + 1;
      }
  const auto low = [&](int x) {
    const double base = baseline + baselineSlope * x;
    return top[x] >= 0 && top[x] >= base + minDrop * xHeight && bottom[x] <= base + maxDrop * xHeight &&
           bottom[x] - top[x] <= maxHeightShare * xHeight;
  };
  // How many columns from `x` on, stepping by `step`, have ink within the
  // bar's rows.
  const auto runOn = [&](int x, int step, int barTop, int barBottom) {
    int n = 0;
    for (; x >= 0 && x < width; x += step, ++n) {
      bool inked = false;
      for (int y = barTop; y < barBottom && !inked; ++y) inked = ink(x, y);
      if (!inked) break;
    }
    return n;
  };
  std::vector<Underscore> found;
  for (int x = 0; x < width;) {
    if (!low(x)) {
      ++x;
      continue;
    }
    const int left = x;
    int barTop = top[x], barBottom = bottom[x];
    for (; x < width && low(x); ++x) {
      barTop = std::min(barTop, top[x]);
      barBottom = std::max(barBottom, bottom[x]);
    }
    if (x - left < minWidthShare * xHeight || barBottom - barTop > maxHeightShare * xHeight) continue;
    if (runOn(left - 1, -1, barTop, barBottom) > maxRunOn * xHeight ||
        runOn(x, 1, barTop, barBottom) > maxRunOn * xHeight)
      continue;
    found.push_back({left, x});
  }
  return found;
}

}  // namespace kavrel::ocr
