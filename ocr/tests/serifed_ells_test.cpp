// Telling a code font's lowercase "l", a serif atop its stem, from a
// capital "L", on small drawn characters.
#include "serifed_ells.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "drawn_ink.h"

namespace kavrel::ocr {
namespace {

// Whether the character drawn in `rows` has a serif left of its stem.
bool serifed(const std::vector<std::string>& rows) {
  return serifedEll(0, 0, static_cast<int>(rows.front().size()), static_cast<int>(rows.size()), drawnInk(rows));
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
