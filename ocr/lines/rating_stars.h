// The five-pointed stars of a rating ("★★★★☆ 4.2"), which the engine reads
// as letters ("wk ww", "* & & &") or leaves out.
#pragma once

#include <vector>

#include "column_runs.h"
#include "ink.h"

namespace kavrel::ocr {

// One star: the columns and rows its ink spans, and whether it is filled
// or only outlined.
struct RatingStar {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool filled = true;
};

// The stars in a line's image `width` by `height` pixels, left to right:
// each a run of inked columns, blank columns either side, about as wide as
// high, shaped as a star is: a single point on top, two arms reaching
// across the whole mark a third of the way down, two legs apart at the
// bottom. Letters have none of these together.
std::vector<RatingStar> findRatingStars(int width, int height, const IsInk& ink);
// The same, among the runs of inked columns of `ink` already found.
std::vector<RatingStar> findRatingStars(const std::vector<ColumnRun>& runs, const IsInk& ink);

}  // namespace kavrel::ocr
