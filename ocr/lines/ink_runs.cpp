/*
 * Averages the lengths of ink and blank row runs, weighted by pixel, and compares the two means.
 */
#include "ink_runs.h"

namespace kavrel::ocr {

namespace {

// Ink in runs this many times as long as the blank's is background.
constexpr double invertedRatio = 1.5;

}  // namespace

RunLengths runLengths(int left, int top, int right, int bottom, const IsInk& ink) {
  double inkSquares = 0, blankSquares = 0;
  long inkPixels = 0, blankPixels = 0;
  for (int y = top; y < bottom; ++y) {
    int x = left;
    while (x < right) {
      const bool inked = ink(x, y);
      int end = x + 1;
      while (end < right && ink(end, y) == inked) ++end;
      const double n = end - x;
      (inked ? inkSquares : blankSquares) += n * n;
      (inked ? inkPixels : blankPixels) += end - x;
      x = end;
    }
  }
  // Runs of 1 and 3 pixels give (1 + 9) / 4 = 2.5; a kind without pixels gets 0, avoiding a
  // division by zero.
  return {inkPixels > 0 ? inkSquares / inkPixels : 0, blankPixels > 0 ? blankSquares / blankPixels : 0};
}

// Without blank pixels, any ink makes this true; without ink it is false.
bool inkIsBackground(const RunLengths& runs) { return runs.ink > invertedRatio * runs.blank; }

}  // namespace kavrel::ocr
