// A line struck through text, told from underlines, rules and dashes on
// small sheets of ink drawn as text.
#include "strike_through.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

using Sheet = std::vector<std::string>;

// The returned function holds a reference to the sheet, so the sheet must outlive it. Points
// outside the drawing count as blank, which lets a search look past the edges without reading out
// of bounds.
IsInk inkOf(const Sheet& sheet) {
  return [&sheet](int x, int y) {
    return y >= 0 && y < static_cast<int>(sheet.size()) && x >= 0 && x < static_cast<int>(sheet[y].size()) &&
           sheet[y][x] == '#';
  };
}

// Letters, some with ascenders, and two blank rows below them; most cases
// below change one row or another of them.
const Sheet letters = {"#...#.....#..........#..",
                       "#...#.....#..#...#...#..",
                       "#...#.....#..#...#...#..",
                       "##..####..#..#...#..###.",
                       "#.#.#..#..#..#...#...#..",
                       "#.#.#..#..#..#...#...#..",
                       "#...#..#..#..#...#...#..",
                       "#...####..#...###....##.",
                       "........................",
                       "........................"};
// As wide as the rows of letters, 24 columns.
const std::string fullRow(24, '#');

// Works on a copy, so the shared letters stay unchanged and calls can be nested to ink several
// rows.
Sheet withRow(Sheet sheet, int row, const std::string& ink) {
  sheet[row] = ink;
  return sheet;
}

RowBand strikeOf(const Sheet& sheet) {
  return findStrikeThrough(0, 0, static_cast<int>(sheet[0].size()), static_cast<int>(sheet.size()), inkOf(sheet));
}

// The negative cases move one trait at a time: the line lies below the letters, has no letters
// across it, fills the gap between words, belongs to the characters themselves, or is three rows
// thick.
TEST(StrikeThrough, IsFoundOnlyThroughTheMiddleOfLetters) {
  const struct {
    const char* what;
    Sheet sheet;
    // The top row is included and the bottom one is not, so {5, 6} is row 5 alone. An empty band
    // means no strike.
    RowBand strike;
  } cases[] = {
      {"struck letters", withRow(letters, 5, fullRow), {5, 6}},
      {"the same letters, not struck", letters, {}},
      {"underlined at the foot", withRow(letters, 9, fullRow), {}},
      {"a rule with no letters across it",
       {"........................",
        "........................",
        "........................",
        "........................",
        "........................",
        "########################",
        "........................",
        "........................",
        "........................",
        "........................"},
       {}},
      {"a dash between two words",
       {"#...#.............#...#.",
        "#...#.............#...#.",
        "#...#.............#...#.",
        "##..####......#...##..##",
        "#.#.#..#......#...#.#.#.",
        "#.#.#..#.######...#.#.#.",
        "#...#..#..........#...#.",
        "#...####..........#...#.",
        "........................",
        "........................"},
       {}},
      {"two bold fours whose bars touch, and a one",
       {"...##.....##....##",
        "..###....###....##",
        ".#.##...#.##....##",
        "#..##..#..##....##",
        "#..##.#...##....##",
        "#############...##",
        "...##.....##....##",
        "...##.....##....##",
        "..................",
        ".................."},
       {}},
      {"a plus sign",
       {"..........",
        "....##....",
        "....##....",
        "....##....",
        "##########",
        "....##....",
        "....##....",
        "....##....",
        "..........",
        ".........."},
       {}},
      {"a thick bar through the letters",
       withRow(withRow(withRow(letters, 3, fullRow), 4, fullRow), 5, fullRow), {}},
  };
  for (const auto& c : cases) {
    const RowBand found = strikeOf(c.sheet);
    EXPECT_EQ(found.empty(), c.strike.empty()) << c.what;
    // The edges of an empty band carry no meaning here, so they are compared just when a strike is
    // expected.
    if (!c.strike.empty()) {
      EXPECT_EQ(found.top, c.strike.top) << c.what;
      EXPECT_EQ(found.bottom, c.strike.bottom) << c.what;
    }
  }
}

TEST(StrikeThrough, IsFoundThroughAPartOfTheTextSeveralHeightsLong) {
  // A price no longer asked, struck, beside the one asked: the strike runs
  // through the first 48 columns of 78, and is cleared there alone.
  Sheet prices;
  // Each row is 24 + 24 + 6 + 24 = 78 columns: two copies of the letters, a gap, and a third copy.
  for (std::size_t y = 0; y < letters.size(); ++y) prices.push_back(letters[y] + letters[y] + "......" + letters[y]);
  prices[5].replace(0, 48, std::string(48, '#'));
  const RowBand strike = strikeOf(prices);
  ASSERT_FALSE(strike.empty());
  EXPECT_EQ(strike.top, 5);
  EXPECT_EQ(strike.bottom, 6);
  EXPECT_EQ(strike.left, 0);
  // The right edge is excluded too, so columns 0 to 47 are struck and the second price from column
  // 54 is left out.
  EXPECT_EQ(strike.right, 48);
  // A strike through one short word of the line is no longer than a dash
  // between two words may be: none.
  Sheet word = prices;
  // Puts back the unstruck row first, so that the 20 columns inked next are the whole strike. They
  // are two and a half times the 8 rows of the letters, against six times for the 48 columns
  // above.
  word[5] = letters[5] + letters[5] + "......" + letters[5];
  word[5].replace(0, 20, std::string(20, '#'));
  EXPECT_TRUE(strikeOf(word).empty());
}

// The struck row is ink from end to end, so it cannot show by itself where a letter crosses; the
// rows beside it must tell.
TEST(StrikeThrough, KeepsTheStrokesOfTheLettersItCrosses) {
  const Sheet sheet = withRow(letters, 5, fullRow);
  const RowBand strike = strikeOf(sheet);
  ASSERT_FALSE(strike.empty());
  std::string kept;
  for (int x = 0; x < static_cast<int>(sheet[0].size()); ++x) kept += crossesStrike(strike, x, inkOf(sheet)) ? '#' : '.';
  // These are the columns inked in row 6, just under the strike. Column 2 has ink in row 4 but
  // none in row 6, so it is not kept.
  EXPECT_EQ(kept, "#...#..#..#..#...#...#..");
}

}  // namespace
}  // namespace kavrel::ocr
