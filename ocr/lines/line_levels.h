// The grey levels of one text line: which is its background and which its
// ink, light or dark, and the map that turns the line into dark text on a
// white background with its contrast stretched, the way the engine reads
// best. Text on a dark button, a selected row or a dimmed page all become
// black on white.
#pragma once

#include <array>
#include <cstdint>

namespace kavrel::ocr {

using GreyHistogram = std::array<long, 256>;
using GreyMap = std::array<std::uint8_t, 256>;

// From the histogram of the line's box: the background is the most common
// level, the ink the levels far from it on the side that holds more of
// them, weighed by how far. Levels from the ink's core to the background
// are stretched over black to white; levels beyond the background become
// white, beyond the ink black.
GreyMap darkTextOnWhite(const GreyHistogram& counts);

// The same with the background known: the level all around the line, where
// its own most common level is its ink (white bold text that fills its box
// on a light fill).
GreyMap darkTextOnWhite(const GreyHistogram& counts, int background);

// The most common level, each level counted with its near neighbours (a
// flat fill wins over the spread levels of anti-aliased strokes).
int mostCommonLevel(const GreyHistogram& counts);

}  // namespace kavrel::ocr
