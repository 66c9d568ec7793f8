/*
 * Scans the image column by column and merges neighbouring inked columns into one run, which a
 * wholly blank column ends.
 */
#include "column_runs.h"

#include <algorithm>

namespace kavrel::ocr {

std::vector<ColumnRun> columnRuns(int width, int height, const IsInk& ink) {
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
    // Starts with no width or area; the lines below add this column, so inked columns 3 to 5 give
    // left 3, right 6.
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
