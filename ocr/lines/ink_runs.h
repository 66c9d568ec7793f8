// How ink and blank lie along the rows of a line's image. A letter's
// strokes are short across; the blank above and below the letters and
// between words runs long. Whichever lies in the longer runs is the
// background, whatever its level.
#pragma once

#include "ink.h"

namespace kavrel::ocr {

// The mean length of the row runs that the ink and the blank pixels of
// columns `left` to `right`, rows `top` to `bottom` (exclusive) lie in,
// each pixel counted once: a run of n pixels counts n times n.
struct RunLengths {
  double ink = 0, blank = 0;
};
RunLengths runLengths(int left, int top, int right, int bottom, const IsInk& ink);

// Whether what was taken for ink lies in far longer runs than what was
// taken for blank: the line's background was taken for its ink, as when
// bold white text covers more of its box than any one level of the
// gradient or picture behind it.
bool inkIsBackground(const RunLengths& runs);

}  // namespace kavrel::ocr
