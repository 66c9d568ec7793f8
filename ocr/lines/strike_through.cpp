#include "strike_through.h"

#include <algorithm>

namespace kavrel::ocr {

namespace {

// A strike lies within this middle share of the text's height (an
// underline lies at its foot, the bar of a "T" at its top).
constexpr double middleFrom = 0.2, middleTo = 0.8;
// It runs unbroken along this share of the text's width, and at least one
// text height: the bar of an "e", the bars of two bold "4"s that touch or a
// dash between words are shorter.
constexpr double minRunShare = 0.9;
// It is a thin line: at most this share of the text's height, or 2 pixels.
constexpr double maxThicknessShare = 0.15;
// Letters reach above and below it in at least this share of its columns;
// the stem of a plus sign covers less.
constexpr double lettersShare = 0.3;

int longestRun(int left, int right, int y, const IsInk& ink) {
  int best = 0, run = 0;
  for (int x = left; x < right; ++x) {
    run = ink(x, y) ? run + 1 : 0;
    best = std::max(best, run);
  }
  return best;
}

}  // namespace

RowBand findStrikeThrough(int left, int top, int right, int bottom, const IsInk& ink) {
  const int width = right - left, height = bottom - top;
  if (width <= 0 || height <= 0) return {};
  const int minRun = std::max(height, static_cast<int>(minRunShare * width));
  RowBand band;
  for (int y = top + static_cast<int>(middleFrom * height); y < top + static_cast<int>(middleTo * height); ++y) {
    if (longestRun(left, right, y, ink) < minRun) continue;
    if (band.empty()) band = {y, y + 1};
    else if (y == band.bottom) band.bottom = y + 1;
    else return {};  // two lines through the text: a pattern, not a strike
  }
  if (band.empty() || band.bottom - band.top > std::max(2, static_cast<int>(maxThicknessShare * height))) return {};
  int above = 0, below = 0;
  for (int x = left; x < right; ++x) {
    bool up = false, down = false;
    for (int y = top; y < band.top && !up; ++y) up = ink(x, y);
    for (int y = band.bottom; y < bottom && !down; ++y) down = ink(x, y);
    above += up;
    below += down;
  }
  if (above < lettersShare * width || below < lettersShare * width) return {};
  return band;
}

bool crossesStrike(const RowBand& strike, int x, const IsInk& ink) {
  return ink(x, strike.top - 1) && ink(x, strike.bottom);
}

}  // namespace kavrel::ocr
