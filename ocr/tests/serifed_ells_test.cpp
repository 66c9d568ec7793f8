// Telling a code font's lowercase "l", a serif atop its stem, from a
// capital "L", on small drawn characters.
#include "serifed_ells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

// A character drawn in rows of text, "#" for ink.
bool serifed(const std::vector<std::string>& rows) {
  const IsInk ink = [&](int x, int y) {
    return y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows[y].size()) &&
           rows[y][x] == '#';
  };
  return serifedEll(0, 0, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), ink);
}

TEST(SerifedElls, TellsAnEllWithASerifFromACapitalL) {
  const struct {
    const char* what;
    bool ell;
    std::vector<std::string> rows;
  } cases[] = {
      {"a code font's l: a serif, a stem, a foot turned right", true,
       {"#####....", "#####....", "...##....", "...##....", "...##....", "...##....", "...##....", "...##....",
        "...##....", "...###...", "....#####", ".....####"}},
      {"a capital L, its stem straight up", false,
       {"##.......", "##.......", "##.......", "##.......", "##.......", "##.......", "##.......", "##.......",
        "##.......", "##.......", "#########", "#########"}},
      {"an L with a speck of blur left of its top", false,
       {".##......", "##.......", "##.......", "##.......", "##.......", "##.......", "##.......", "##.......",
        "##.......", "##.......", "#########", "#########"}},
      {"too few rows to tell", false, {"####..", "..##..", "..##..", "..##..", "..###.", "...###"}},
  };
  for (const auto& c : cases) EXPECT_EQ(serifed(c.rows), c.ell) << c.what;
}

}  // namespace
}  // namespace kavrel::ocr
