// Short items side by side on a row, read again together, and which of
// their readings among the others mend a reading alone.
#include "row_items.h"

#include <gtest/gtest.h>

namespace kavrel::ocr {
namespace {

using Rows = std::vector<std::vector<std::size_t>>;

TEST(RowItems, GathersTheShortItemsOfOneRowLeftToRight) {
  // A forecast's highs, 20 pixels high, given out of order, with a wide
  // line, a short item a little lower, one a third larger and one on the
  // next row among them.
  const std::vector<PixelBox> lines = {
      {300, 100, 330, 120},  // 0
      {100, 100, 130, 120},  // 1
      {200, 102, 230, 122},  // 2: two pixels lower
      {400, 100, 600, 120},  // 3: a line ten times as wide as high
      {500, 98, 540, 125},   // 4: a third larger
      {600, 106, 630, 126},  // 5: six pixels lower, over a quarter of its height
      {100, 140, 130, 160},  // 6: the next row
      {200, 140, 230, 160},  // 7
      {700, 300, 730, 320},  // 8: alone on its row
  };
  EXPECT_EQ(rowsOfShortItems(lines), (Rows{{1, 2, 0}, {6, 7}}));
}

TEST(RowItems, CutsALongRowIntoRowsOfEight) {
  std::vector<PixelBox> lines;
  for (int i = 0; i < 17; ++i) lines.push_back({40 * i, 0, 40 * i + 20, 20});
  const Rows rows = rowsOfShortItems(lines);
  ASSERT_EQ(rows.size(), 2u);  // the seventeenth alone has none beside it
  EXPECT_EQ(rows[0].size(), 8u);
  EXPECT_EQ(rows[1].front(), 8u);
  EXPECT_EQ(rows[1].size(), 8u);
}

TEST(RowItems, TakesOnlyReadingsThatMendTheCharacters) {
  const struct {
    const char* alone;
    const char* again;
    bool mends;
  } cases[] = {
      {"re", "11°", true},       // letters for figures
      {"g°", "8°", true},        //
      {"lid", "11d", true},      //
      {"", "W19", true},         // read as nothing alone
      {"JS", "Js", false},       // only the case
      {"Sign in", "Signin", false},  // only a space
      {"6.1 GB", "61 GB", false},    // a character fewer
      {"1", "i", false},         // a figure fewer
      {"+", "2 +", false},       // a word more: the neighbour's figure
      {"W18", "W18", false},     // the same
  };
  for (const auto& c : cases) EXPECT_EQ(mendsCharacters(c.alone, c.again), c.mends) << c.alone << " -> " << c.again;
}

}  // namespace
}  // namespace kavrel::ocr
