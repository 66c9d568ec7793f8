#include "strike_through.h"

#include <algorithm>
#include <utility>

namespace kavrel::ocr {

namespace {

// A strike lies within this middle share of the text's height (an
// underline lies at its foot, the bar of a "T" at its top).
constexpr double middleFrom = 0.2, middleTo = 0.8;
// It runs unbroken along this share of the text's width, and at least one
// text height: the bar of an "e", the bars of two bold "4"s that touch or a
// dash between words are shorter. Through a part of the text, at least
// this many text heights.
constexpr double minRunShare = 0.9;
constexpr double minPartRun = 2.5;
// It is a thin line: at most this share of the text's height, or 2 pixels.
constexpr double maxThicknessShare = 0.15;
// Letters reach above and below it in at least this share of its columns;
// the stem of a plus sign covers less.
constexpr double lettersShare = 0.3;

// The longest run of ink along row `y` from `left` to `right`: its first
// column and the column after its last.
std::pair<int, int> longestRun(int left, int right, int y, const IsInk& ink) {
  std::pair<int, int> best{left, left};
  int start = left;
  for (int x = left; x < right; ++x) {
    if (!ink(x, y)) {
      start = x + 1;
      continue;
    }
    if (x + 1 - start > best.second - best.first) best = {start, x + 1};
  }
  return best;
}

}  // namespace

RowBand findStrikeThrough(int left, int top, int right, int bottom, const IsInk& ink) {
  const int width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0) return {};
  const int minRun =
      std::max(height, std::min(static_cast<int>(minRunShare * width), static_cast<int>(minPartRun * height)));
  RowBand band;
  for (int y = top + static_cast<int>(middleFrom * height); y < top + static_cast<int>(middleTo * height); ++y) {
    const auto [runLeft, runRight] = longestRun(left, right, y, ink);
    if (runRight - runLeft < minRun) continue;
    if (band.empty()) band = {y, y + 1, runLeft, runRight};
    else if (y == band.bottom && runLeft < band.right && runRight > band.left)
      band = {band.top, y + 1, std::min(band.left, runLeft), std::max(band.right, runRight)};
    else return {};  // two lines through the text: a pattern, not a strike
  }
  if (band.empty() || band.bottom - band.top > std::max(2, static_cast<int>(maxThicknessShare * height))) return {};
  int above = 0, below = 0;
  for (int x = band.left; x < band.right; ++x) {
    bool up = false, down = false;
    for (int y = top; y < band.top && !up; ++y) up = ink(x, y);
    for (int y = band.bottom; y < bottom && !down; ++y) down = ink(x, y);
    above += up;
    below += down;
  }
  const int struck = band.right - band.left;
  if (above < lettersShare * struck || below < lettersShare * struck) return {};
  return band;
}

bool crossesStrike(const RowBand& strike, int x, const IsInk& ink) {
  return ink(x, strike.top - 1) && ink(x, strike.bottom);
}

}  // namespace kavrel::ocr
