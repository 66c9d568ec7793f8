// The three dots of a menu's button set one above the other ("⋮"), each of
// which the engine reads as a letter of its own ("a", "o", "."), on three
// lines.
#pragma once

#include <vector>

#include "monospace_rows.h"

namespace kavrel::ocr {

// `lines` with each three lines whose ink is one dot, about as wide as
// high, the dots of one size, one under another at one step no more than
// a little over their size, made one line "⋮".
std::vector<ReadLine> joinStackedDots(std::vector<ReadLine> lines);

}  // namespace kavrel::ocr
