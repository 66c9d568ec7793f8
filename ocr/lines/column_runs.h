// The marks of a line's image, told apart by the blank columns between
// them.
#pragma once

#include <algorithm>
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
// to right. `ink` is called for every pixel: any callable that tells ink
// (an `IsInk`, or a plain function object the compiler can inline).
template <typename Ink>
std::vector<ColumnRun> columnRuns(int width, int height, const Ink& ink) {
  std::vector<ColumnRun> runs;
  bool inRun = false;
  for (int x = 0; x < width; ++x) {
    long inked = 0;
    int top = height, bottom = 0;
    for (int y = 0; y < height; ++y)
      if (ink(x, y)) {
        ++inked;
        top = std::min(top, y);
        bottom = y + 1;
      }
    if (inked == 0) {
      inRun = false;
      continue;
    }
    if (!inRun) runs.push_back({x, top, x, bottom, 0});
    inRun = true;
    ColumnRun& run = runs.back();
    run.right = x + 1;
    run.top = std::min(run.top, top);
    run.bottom = std::max(run.bottom, bottom);
    run.area += inked;
  }
  return runs;
}

}  // namespace kavrel::ocr
