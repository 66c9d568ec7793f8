// The marks of a line's image, told apart by the blank columns between
// them.
#pragma once

#include <vector>

#include "ink.h"

namespace kavrel::ocr {

// A run of inked columns with blank columns either side: the columns and
// rows its ink spans, and how many of its pixels are ink.
struct ColumnRun {
  int left = 0, top = 0, right = 0, bottom = 0;
  long area = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// The runs of inked columns of an image `width` by `height` pixels, left
// to right.
std::vector<ColumnRun> columnRuns(int width, int height, const IsInk& ink);

}  // namespace kavrel::ocr
