// Short items side by side on one row: the days of a forecast, the labels
// under a chart's axis, the cells of a table's row. The engine misreads
// such an item alone ("re" for "11°", "g°" for "8°") that it reads surely
// among others of its kind, so they are read again together.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "line_finder.h"

namespace kavrel::ocr {

// The short items of `lines` (at most three times as wide as high) that
// stand side by side on a row with others: their middles within a quarter
// of their height of each other, their heights within a quarter of each
// other. Each row left to right, as indices into `lines`, at most eight
// items to a row (a longer one is cut into rows of eight); an item alone
// on its row is in none.
std::vector<std::vector<std::size_t>> rowsOfShortItems(const std::vector<PixelBox>& lines);

// Whether `again`, an item's reading among others on its row, mends the
// characters of its reading alone (`alone`): other characters, none fewer,
// no figure fewer and no word more. Spaces and case stay as they were:
// among others the engine sets the spaces of the row, not of the item, and
// leans to lowercase ("Js" for "JS"); a word more is a neighbour's
// character read into the item.
bool mendsCharacters(const std::string& alone, const std::string& again);

}  // namespace kavrel::ocr
