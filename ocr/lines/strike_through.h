// A line drawn through the middle of a line's text: a price no longer
// asked, a task done, text deleted. The engine reads the struck letters as
// other letters or as nothing; with the line taken out it reads them as
// they are.
#pragma once

#include "ink.h"

namespace kavrel::ocr {

// Rows `top` to `bottom` (exclusive); none when `bottom` is not past `top`.
// For a strike, the columns it runs through, `left` to `right`.
struct RowBand {
  int top = 0, bottom = 0;
  int left = 0, right = 0;

  bool empty() const { return bottom <= top; }
};

// The rows of a line struck through the text that lies in columns `left`
// to `right` and rows `top` to `bottom` (all exclusive at the end): a thin
// band in the middle part of the text, inked without a break along most of
// its width, or along a part of it several times its height (a price no
// longer asked beside the one asked), with letters reaching above and below
// it. A rule with no letters across it, an underline and a dash between
// words are none.
RowBand findStrikeThrough(int left, int top, int right, int bottom, const IsInk& ink);

// Whether the pixel at column `x` of a strike's band belongs to a letter
// the strike crosses: the letter's stroke goes on right above and below
// the band.
bool crossesStrike(const RowBand& strike, int x, const IsInk& ink);

}  // namespace kavrel::ocr
