// The dots of a password, told from full stops and round letters, on small
// drawn sheets.
#include "masked_dots.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavrel::ocr {
namespace {

struct Disc {
  int x, y, radius;  // its middle and radius, in pixels
  int hole = 0;      // the radius of a counter at its middle
};

// A sheet 200 by 40 pixels, its text 40 high, with discs of ink, and upright bars standing
// for letters: {left, top, right, bottom}.
// With `baseline`, the line's baseline lies on that row.
std::vector<MaskedDot> dotsOn(const std::vector<Disc>& discs, const std::vector<MaskedDot>& bars = {},
                              int baseline = 0) {
  const IsInk ink = [&](int x, int y) {
    for (const Disc& d : discs) {
      const int distance = (x - d.x) * (x - d.x) + (y - d.y) * (y - d.y);
      if (distance <= d.radius * d.radius && distance > d.hole * d.hole) return true;
    }
    for (const MaskedDot& b : bars)
      if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
    return false;
  };
  return findMaskedDots(200, 40, 40, ink, baseline ? BaselineAt([=](double) { return baseline; }) : BaselineAt());
}

std::vector<Disc> row(int count, int first, int step, int y, int radius) {
  std::vector<Disc> discs;
  for (int k = 0; k < count; ++k) discs.push_back({first + k * step, y, radius});
  return discs;
}

TEST(MaskedDots, FindsTheDotsOfAPasswordAlone) {
  const std::vector<MaskedDot> dots = dotsOn(row(8, 20, 20, 20, 6));
  ASSERT_EQ(dots.size(), 8u);
  EXPECT_EQ(dots.front().left, 14);
  EXPECT_EQ(dots.back().right, 20 + 7 * 20 + 7);
}

TEST(MaskedDots, FindsNoneInFullStopsEllipsesOrWords) {
  std::vector<Disc> besideWord = row(5, 60, 16, 20, 6);
  // "Beacon" in a heavy face: its round letters are as filled as dots but
  // for their small counters.
  std::vector<Disc> heavyWord = row(6, 20, 20, 20, 8);
  for (Disc& letter : heavyWord) letter.hole = 2;
  const struct {
    const char* what;
    std::vector<Disc> discs;
    std::vector<MaskedDot> bars;
  } cases[] = {
      {"a dot leader's full stops", row(8, 20, 14, 34, 4), {}},
      {"an ellipsis", row(3, 20, 20, 20, 6), {}},
      {"round letters within a word", besideWord, {{10, 8, 16, 32}, {30, 8, 36, 32}}},
      {"round letters of a heavy face", heavyWord, {}},
      {"dots of two sizes", {{20, 20, 6}, {40, 20, 6}, {62, 20, 9}, {84, 20, 6}, {104, 20, 6}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(dotsOn(c.discs, c.bars).empty());
  }
}

TEST(MaskedDots, FindsDotsRaisedAboveTheBaselineBesideWords) {
  // "Visa •••• 4242": letters standing on the baseline at row 32, the
  // dots a bullet's height above it.
  const std::vector<MaskedDot> letters{{4, 8, 12, 32}, {16, 8, 24, 32}, {140, 8, 148, 32}, {152, 8, 160, 32}};
  const std::vector<MaskedDot> dots = dotsOn(row(4, 50, 20, 18, 7), letters, 32);
  ASSERT_EQ(dots.size(), 4u);
  EXPECT_EQ(dots.front().left, 43);
  // Round letters that sit on the baseline beside others are no dots,
  // whether or not the baseline is known.
  EXPECT_TRUE(dotsOn(row(4, 50, 20, 25, 7), letters, 32).empty());
  EXPECT_TRUE(dotsOn(row(4, 50, 20, 18, 7), letters).empty());
}

}  // namespace
}  // namespace kavrel::ocr
