// The underscores of a line ("keys_core"), which the engine reads as word
// spaces.
#pragma once

#include <vector>

#include "ink.h"

namespace kavrel::ocr {

// The columns an underscore spans on its own, left inclusive, right
// exclusive.
struct Underscore {
  int left = 0, right = 0;
};

// The underscores in a line's image `width` by `height` pixels, left to
// right, given the line's baseline (its row at column 0 and its slope) and
// the height of its lowercase letters: runs of columns at least half an
// x-height wide whose only ink is a thin bar that begins at the baseline
// or below it, and that ends about where those columns end. An underline
// runs on under the letters beside it; the tail of a "j" is narrower.
std::vector<Underscore> findUnderscores(int width, int height, double baseline, double baselineSlope, double xHeight,
                                        const IsInk& ink);

}  // namespace kavrel::ocr
