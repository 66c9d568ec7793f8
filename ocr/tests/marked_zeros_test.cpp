// Telling a code font's zero, its counter marked with a dot or a slash, from
// the figures the engine takes it for, on small drawn characters.
#include "marked_zeros.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

// A character drawn in rows of text, "#" for ink; 0 to `width` across.
bool shapedAsZero(const std::vector<std::string>& rows) {
  const IsInk ink = [&](int x, int y) {
    return y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows[y].size()) &&
           rows[y][x] == '#';
  };
  return zeroShaped(0, 0, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), ink);
}

TEST(MarkedZeros, TellsAZeroWhoseDotRanIntoItsSidesFromTheFiguresItIsReadAs) {
  const struct {
    const char* what;
    bool zero;
    std::vector<std::string> rows;
  } cases[] = {
      {"a zero with a dot", true,
       {"..####..", ".##..##.", "##....##", "##....##", "##....##", "##.##.##", "##.##.##", "##....##", "##....##",
        "##....##", ".##..##.", "..####.."}},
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
  for (const auto& c : cases) EXPECT_EQ(shapedAsZero(c.rows), c.zero) << c.what;
}

}  // namespace
}  // namespace kavrel::ocr
