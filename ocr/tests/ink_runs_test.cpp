// Which of a line's two levels is its background, told by how long the row
// runs are that each lies in, on small sheets of ink drawn as text.
#include "ink_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

using Sheet = std::vector<std::string>;

RunLengths runsOf(const Sheet& sheet, char inkMark) {
  return runLengths(0, 0, static_cast<int>(sheet[0].size()), static_cast<int>(sheet.size()),
                    [&](int x, int y) { return sheet[y][x] == inkMark; });
}

TEST(InkRuns, TheBackgroundLiesInTheLongerRuns) {
  // Bold letters with the blank above, below and between them.
  const Sheet letters = {"..........................",
                         ".##...##....###...##..##..",
                         ".##...##...##.##..##..##..",
                         ".#######...##.##..##..##..",
                         ".##...##...##.##..##..##..",
                         ".##...##....###....####...",
                         ".........................."};
  const RunLengths asDrawn = runsOf(letters, '#');
  EXPECT_LT(asDrawn.ink, asDrawn.blank);
  EXPECT_FALSE(inkIsBackground(asDrawn));
  // The same line with its background taken for ink, as bold white text on
  // a gradient comes out when the text is its most common level.
  const RunLengths swapped = runsOf(letters, '.');
  EXPECT_TRUE(inkIsBackground(swapped));
  EXPECT_DOUBLE_EQ(swapped.ink, asDrawn.blank);
  // Each pixel counts the length of its run: ink in runs of 2 and 1, blank
  // in runs of 2 and 3.
  const RunLengths small = runsOf({"##..", "#..."}, '#');
  EXPECT_DOUBLE_EQ(small.ink, (2.0 * 2 + 1) / 3);
  EXPECT_DOUBLE_EQ(small.blank, (2.0 * 2 + 3 * 3) / 5);
  // Nothing but blank: no ink to weigh.
  const RunLengths blank = runsOf({"....", "...."}, '#');
  EXPECT_EQ(blank.ink, 0);
  EXPECT_DOUBLE_EQ(blank.blank, 4);
  EXPECT_FALSE(inkIsBackground(blank));
}

}  // namespace
}  // namespace kavrel::ocr
