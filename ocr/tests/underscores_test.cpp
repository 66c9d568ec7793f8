// Underscores told from underlines, the feet of letters, the tails of
// descenders and the lines above and below, on small drawn sheets.
#include "underscores.h"

#include <gtest/gtest.h>

#include <vector>

namespace kavrel::ocr {
namespace {

struct Bar {
  int left, top, right, bottom;
};

// A line 300 by 80 pixels whose baseline lies at row 50 and whose x-height
// is 20, inked in `bars`.
std::vector<Underscore> underscoresOn(const std::vector<Bar>& bars) {
  const IsInk ink = [&](int x, int y) {
    for (const Bar& b : bars)
      if (x >= b.left && x < b.right && y >= b.top && y < b.bottom) return true;
    return false;
  };
  return findUnderscores(300, 80, 50, 0, 20, ink);
}

// Two words of lowercase letters, standing on the baseline.
const std::vector<Bar> words{{10, 30, 100, 50}, {140, 30, 230, 50}};

std::vector<Bar> with(std::vector<Bar> bars, const std::vector<Bar>& more) {
  bars.insert(bars.end(), more.begin(), more.end());
  return bars;
}

TEST(Underscores, FindsTheBarBetweenTwoWordsOfAnIdentifier) {
  const std::vector<Underscore> found = underscoresOn(with(words, {{104, 54, 136, 57}}));
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].left, 104);
  EXPECT_EQ(found[0].right, 136);
  // It may run a little under the letters beside it; and the image of a
  // line set tight shows the underscores of the line above at its top.
  EXPECT_EQ(underscoresOn(with(words, {{96, 54, 138, 57}})).size(), 1u);
  EXPECT_EQ(underscoresOn(with(words, {{104, 54, 136, 57}, {100, 2, 140, 5}})).size(), 1u);
}

TEST(Underscores, FindsNoneWhereNoUnderscoreIs) {
  const struct {
    const char* what;
    std::vector<Bar> bars;
  } cases[] = {
      {"a plain word space", words},
      {"an underline under both words and the space", with(words, {{10, 54, 230, 56}})},
      {"the foot of an L, the baseline found through it", with(words, {{104, 20, 108, 51}, {104, 48, 124, 51}})},
      {"the tail of a j, narrower than half an x-height", with(words, {{130, 54, 139, 58}})},
      {"a thick mark below the baseline", with(words, {{104, 52, 136, 62}})},
      {"the top of the line below", with(words, {{104, 70, 136, 74}})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(underscoresOn(c.bars).empty());
  }
}

}  // namespace
}  // namespace kavrel::ocr
