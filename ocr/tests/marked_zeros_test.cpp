// Telling a code font's zero, its counter marked with a dot or a slash, from
// the figures the engine takes it for, on small drawn characters.
#include "marked_zeros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawn_ink.h"

namespace kavrel::ocr {
namespace {

// Whether the character drawn in `rows` is shaped as a zero.
bool shapedAsZero(const std::vector<std::string>& rows) {
  // The first row's length stands for the width of the whole drawing, so there must be at least
  // one row and all rows must be equally long; the dotted zero gives a box 8 wide and 12 high.
  return zeroShaped(0, 0, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), drawnInk(rows));
}

// Whether a mark stands apart in the counter of the character drawn in `rows`.
bool markedCounter(const std::vector<std::string>& rows) {
  // The box is measured as in shapedAsZero, so both questions can be put to one drawing, as they
  // are to dottedZero.
  return counterMarked(0, 0, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), drawnInk(rows));
}

// A code font's zero, a dot in its counter.
const std::vector<std::string> dottedZero = {"..####..", ".##..##.", "##....##", "##....##", "##....##", "##.##.##",
                                             "##.##.##", "##....##", "##....##", "##....##", ".##..##.", "..####.."};

// Both zeros keep ink in columns 0 and 7 through the eight rows between their rounded ends, even
// where the slash thickens a side. Each figure breaks that: the eight's waist shrinks to columns 2
// to 5, the six has no ink on the right in its fourth row, and the nine none on the left below its
// bowl. The last two cases fail on size instead, one being 12 by 12, the other only 7 rows high.
TEST(MarkedZeros, TellsAZeroWhoseDotRanIntoItsSidesFromTheFiguresItIsReadAs) {
  const struct {
    const char* what;
    bool zero;
    std::vector<std::string> rows;
  } cases[] = {
      {"a zero with a dot", true, dottedZero},
      {"a zero whose slash ran into its sides", true,
       {"..####..", ".##..##.", "##....##", "##...###", "##..####", "##.##.##", "####..##", "###...##", "##....##",
        "##....##", ".##..##.", "..####.."}},
      {"an eight, its sides pinched in at the waist", false,
       {"..####..", ".##..##.", "##....##", ".##..##.", "..####..", "..####..", ".##..##.", "##....##", "##....##",
        "##....##", ".##..##.", "..####.."}},
      {"a six, open on the right above its bowl", false,
       {"...####.", "..##....", ".##.....", "##......", "##.###..", "###..##.", "##....##", "##....##", "##....##",
        "##....##", ".##..##.", "..####.."}},
      {"a nine, open on the left below its bowl", false,
       {"..####..", ".##..##.", "##....##", "##....##", "##....##", ".##..###", "..###.##", "......##", "......##",
        ".....##.", "....##..", ".####..."}},
      {"a letter as wide as it is high", false,
       {"...######...", ".##......##.", "##........##", "##........##", "##........##", "##........##",
        "##........##", "##........##", "##........##", "##........##", ".##......##.", "...######..."}},
      {"too few rows to tell", false, {".####.", "##..##", "##..##", "##..##", "##..##", "##..##", ".####."}},
  };
  // EXPECT_EQ lets the loop go on after a mismatch, and the streamed name tells which drawing
  // failed.
  for (const auto& c : cases) EXPECT_EQ(shapedAsZero(c.rows), c.zero) << c.what;
}

// Standing apart means blank columns on both sides of the mark: "##.##.##" has them at 2 and 5,
// and the slash, moving from column 5 to 3, never touches a side. The blurred eight has the plain
// zero's outer edge, so only its waist, solid from side to side, sets it apart.
TEST(MarkedZeros, ACounterIsMarkedWhereADotOrSlashStandsApartFromBothSides) {
  const struct {
    const char* what;
    bool marked;
    std::vector<std::string> rows;
  } cases[] = {
      {"a zero with a dot", true, dottedZero},
      {"a zero with a slash", true,
       {"..####..", ".##..##.", "##....##", "##....##", "##...#.#", "##..#..#", "##.#...#", "##....##", "##....##",
        "##....##", ".##..##.", "..####.."}},
      {"an eight whose waist blurred shut", false,
       {"..####..", ".##..##.", "##....##", "##....##", "########", "########", "##....##", "##....##", "##....##",
        "##....##", ".##..##.", "..####.."}},
      {"a plain zero", false,
       {"..####..", ".##..##.", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##", "##....##",
        "##....##", ".##..##.", "..####.."}},
  };
  for (const auto& c : cases) EXPECT_EQ(markedCounter(c.rows), c.marked) << c.what;
}

}  // namespace
}  // namespace kavrel::ocr
