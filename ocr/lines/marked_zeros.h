// The zero of a code font, with a dot or a slash in its counter to tell it
// from the letter "O", which the engine reads as an "8", a "6" or a "9"
// ("2824-83-02 69:14:07" for "2024-03-02 09:14:07").
#pragma once

#include "ink.h"

namespace kavrel::ocr {

// Whether the ink within the columns `left` to `right` and the rows `top`
// to `bottom` (the last of each excluded) is shaped as a zero: an oval
// closed at its top and its bottom whose sides run straight down its
// middle rows, without the waist of an "8" or the open side of a "6" or a
// "9". Whatever its counter holds: the dot or the slash of a small zero
// runs into its sides.
bool zeroShaped(int left, int top, int right, int bottom, const IsInk& ink);

// Whether a mark stands apart inside the counter of the character inked
// within those bounds: along one of its middle rows, ink, then background,
// ink, background and ink again. The dot or the slash of a zero does; the
// waist of an "8", however blurred, runs from side to side.
bool counterMarked(int left, int top, int right, int bottom, const IsInk& ink);

}  // namespace kavrel::ocr
