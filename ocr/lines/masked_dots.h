// The dots that stand for the characters of a password in a field
// ("••••••••••"), which the engine reads as nothing or as stray letters.
#pragma once

#include <vector>

#include "ink.h"

namespace kavrel::ocr {

// One dot: the columns and rows its ink spans.
struct MaskedDot {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// The dots in a line's image `width` by `height` pixels whose text is
// `textHeight` high, left to right, when they are all the line holds: runs
// of four or more round, filled marks of one size side by side at an even
// step, each at least a third as high as the text. A dot leader's full
// stops are smaller; round letters within a word are no line of their own.
std::vector<MaskedDot> findMaskedDots(int width, int height, int textHeight, const IsInk& ink);

}  // namespace kavrel::ocr
