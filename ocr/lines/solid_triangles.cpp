#include "solid_triangles.h"

namespace kavrel::ocr {

namespace {

// Fewer rows than this tell too little of a shape.
constexpr int minHeight = 8;
// A triangle of the kind is this many times as wide as it is high, at
// least and at most.
constexpr double minAspect = 0.7, maxAspect = 1.8;
// A fifth of the way down from its apex it is at most this share of its
// width wide; a fifth of the way up from its base, at least this share.
constexpr double apexRow = 0.2, maxApexWidth = 0.5, minBaseWidth = 0.65;
// A row may hold a gap of this many pixels within its ink (the soft edge
// of a small shape), no more: the counter of an "A", the legs of a "V".
constexpr int maxGap = 1;

}  // namespace

TrianglePoint solidTriangle(int left, int top, int right, int bottom, const IsInk& ink) {
  const InkBounds bounds = inkBounds(left, top, right, bottom, ink);
  const int w = bounds.width(), h = bounds.height();
  if (h < minHeight || w < minAspect * h || w > maxAspect * h) return TrianglePoint::none;

  // The width of each row's ink, none of which may part.
  const auto widthAt = [&](int y) {
    int first = bounds.right + 1, last = bounds.left - 1, gap = 0;
    for (int x = bounds.left; x <= bounds.right; ++x) {
      if (!ink(x, y)) continue;
      if (last >= first && x - last - 1 > gap) gap = x - last - 1;
      if (first > bounds.right) first = x;
      last = x;
    }
    return gap > maxGap ? -1 : last - first + 1;
  };
  // Its outermost rows may be parted: a JPEG's blur leaves specks of the
  // edge along its base.
  for (int y = bounds.top + 1; y < bounds.bottom; ++y)
    if (widthAt(y) < 0) return TrianglePoint::none;

  const int nearTop = bounds.top + static_cast<int>(apexRow * h);
  const int nearBottom = bounds.bottom - static_cast<int>(apexRow * h);
  const double top20 = widthAt(nearTop), bottom20 = widthAt(nearBottom);
  if (top20 <= maxApexWidth * w && bottom20 >= minBaseWidth * w) return TrianglePoint::up;
  if (bottom20 <= maxApexWidth * w && top20 >= minBaseWidth * w) return TrianglePoint::down;
  return TrianglePoint::none;
}

}  // namespace kavrel::ocr
