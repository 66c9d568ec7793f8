#include "rating_stars.h"

#include <algorithm>
#include <utility>


namespace kavrel::ocr {

namespace {

// A star smaller than this many pixels high is too blurred to tell.
constexpr int minStarHeight = 10;
// A star is this many times as wide as high: 1.05 for a regular one.
constexpr double minAspect = 0.85, maxAspect = 1.3;
// Its point takes up the top rows down to this share of its height, and
// lies within the middle of its width, this share of it either side of the
// middle.
constexpr double pointRows = 0.12, pointHalfWidth = 0.2;
// Its arms run across this share of its width at least, in a row from
// this share of its height to that one.
constexpr double armsFrom = 0.28, armsTo = 0.48, armsSpan = 0.85;
// Its legs stand apart in the bottom rows up to this share of its height:
// a blank column between them lies within this share of the width of
// its middle.
constexpr double legRows = 0.1, notchHalfWidth = 0.08;
// Its outermost columns, this share of its width on either side, hold the
// tips of its arms only: ink from this share of its height to that one
// (the stems of an "n" reach from top to bottom).
constexpr double tipColumns = 0.1, tipsFrom = 0.2, tipsTo = 0.6;
// A filled star is inked at its middle, this share of its height down.
constexpr double middleDown = 0.55;

// The first and the last inked column of row `y` within `box`; none when
// first > last.
std::pair<int, int> inkedSpan(const ColumnRun& box, int y, const IsInk& ink) {
  int first = box.right, last = box.left - 1;
  for (int x = box.left; x < box.right; ++x)
    if (ink(x, y)) first = std::min(first, x), last = x;
  return {first, last};
}

bool anyInk(int left, int right, int top, int bottom, const IsInk& ink) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      if (ink(x, y)) return true;
  return false;
}

bool starShaped(const ColumnRun& box, const IsInk& ink) {
  const int w = box.width(), h = box.height();
  if (h < minStarHeight || w < minAspect * h || w > maxAspect * h) return false;
  const double middle = box.left + w / 2.0;
  // The point: the top rows hold ink near the middle only.
  const int pointBottom = box.top + std::max(1, static_cast<int>(pointRows * h));
  for (int y = box.top; y < pointBottom; ++y) {
    const auto [first, last] = inkedSpan(box, y, ink);
    if (first <= last && (first < middle - pointHalfWidth * w || last > middle + pointHalfWidth * w)) return false;
  }
  // The arms: one row across nearly the whole width.
  bool arms = false;
  for (int y = box.top + static_cast<int>(armsFrom * h); y <= box.top + static_cast<int>(armsTo * h) && !arms; ++y) {
    const auto [first, last] = inkedSpan(box, y, ink);
    arms = first <= last && last - first + 1 >= armsSpan * w;
  }
  if (!arms) return false;
  // The tips of the arms: nothing above or below them at either side.
  const int tip = std::max(1, static_cast<int>(tipColumns * w));
  const int tipTop = box.top + static_cast<int>(tipsFrom * h), tipBottom = box.top + static_cast<int>(tipsTo * h) + 1;
  for (const int from : {box.left, box.right - tip})
    if (anyInk(from, from + tip, box.top, tipTop, ink) || anyInk(from, from + tip, tipBottom, box.bottom, ink))
      return false;
  // The legs: ink at the bottom on either side of a blank column near the
  // middle (a JPEG's blur may shift the notch between them a pixel).
  const int legTop = box.bottom - std::max(1, static_cast<int>(legRows * h));
  const int notchLeft = static_cast<int>(middle - notchHalfWidth * w);
  const int notchRight = static_cast<int>(middle + notchHalfWidth * w) + 1;
  for (int x = notchLeft; x < notchRight; ++x)
    if (!anyInk(x, x + 1, legTop, box.bottom, ink))
      return anyInk(box.left, x, legTop, box.bottom, ink) && anyInk(x + 1, box.right, legTop, box.bottom, ink);
  return false;
}

}  // namespace

std::vector<RatingStar> findRatingStars(int width, int height, const IsInk& ink) {
  return findRatingStars(columnRuns(width, height, ink), ink);
}

std::vector<RatingStar> findRatingStars(const std::vector<ColumnRun>& runs, const IsInk& ink) {
  std::vector<RatingStar> stars;
  for (const ColumnRun& box : runs) {
    if (starShaped(box, ink)) {
      const int row = box.top + static_cast<int>(middleDown * box.height());
      const int column = box.left + box.width() / 2;
      const bool filled = anyInk(column - 1, column + 2, row - 1, row + 2, ink);
      stars.push_back({box.left, box.top, box.right, box.bottom, filled});
    }
  }
  return stars;
}

}  // namespace kavrel::ocr
