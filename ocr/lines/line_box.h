// The box a line of text takes up, as a browser lays it out and as a reader
// sees it: from the font's ascent above the baseline to its descent below,
// whatever letters the line happens to hold. Lines whose middles are
// compared to put them in reading order need such boxes: the ink alone sits
// lower on a line of lowercase letters than on one of capitals.
#pragma once

#include <string>

#include "line_finder.h"

namespace kavrel::ocr {

// Top and bottom edge, in pixels, y growing downward.
struct VerticalExtent {
  double top = 0, bottom = 0;
};

// Whether `xHeight` can be that of the text inked within `ink`: a quarter
// of the ink's height at least (a line with tall brackets) and all of it
// at most (a line of lowercase letters).
bool plausibleXHeight(const PixelBox& ink, double xHeight);

// The line box of the text inked within `ink`, whose baseline lies at
// `baseline` and whose lowercase letters stand `xHeight` high. The ink box
// itself when that x-height cannot be the line's (none found, or out of
// proportion with the ink).
VerticalExtent lineBox(const PixelBox& ink, double baseline, double xHeight);

// The x-height of the line `text`, inked within `ink` on `baseline`, given
// the one the engine measured. Where the line holds capitals, figures or
// tall lowercase letters, the engine at times measures their height instead
// ("PDF", "Qty: 1"): a measure that close to the height of the ink above the
// baseline is taken for that, and the x-height follows from it. Capitals
// shaped as their lowercase letters ("C", "O", "S", "X") do not count: the
// engine reads those letters in either case whatever their size.
double lineXHeight(const std::string& text, const PixelBox& ink, double baseline, double measured);

}  // namespace kavrel::ocr
