// The command key's sign, told by the holes its loops close.
#include "command_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

// A picture drawn in rows of text: '#' is ink.
struct Drawing {
  std::vector<std::string> rows;
  bool operator()(int x, int y) const {
    return y >= 0 && y < static_cast<int>(rows.size()) && x >= 0 && x < static_cast<int>(rows[y].size()) &&
           rows[y][x] == '#';
  }
  std::vector<CommandKey> keys() const {
    const IsInk ink = *this;
    return findCommandKeys(columnRuns(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), ink), ink);
  }
};

TEST(CommandKeys, TheSignOfFourLoopsAroundASquareIsOne) {
  const Drawing sign{{
      ".###.....###.",
      "#...#...#...#",
      "#...#...#...#",
      "#...#####...#",
      ".####...####.",
      "....#...#....",
      "....#...#....",
      "....#...#....",
      ".####...####.",
      "#...#####...#",
      "#...#...#...#",
      "#...#...#...#",
      ".###.....###.",
  }};
  const std::vector<CommandKey> keys = sign.keys();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].left, 0);
  EXPECT_EQ(keys[0].right, 13);
}

TEST(CommandKeys, AnOutlinedArrowUpRightBeforeTheSignIsTheShiftKeys) {
  // "⇧⌘": the arrow's inside widens from its point to the base of its head,
  // then runs down its narrower stem.
  const std::vector<std::string> arrow{
      ".....#.....", "....#.#....", "...#...#...", "..#.....#..", ".#.......#.", "####...####",
      "...#...#...", "...#...#...", "...#...#...", "...#...#...", "...#...#...", "...#####...",
      "...........",
  };
  const std::vector<std::string> sign{
      ".###.....###.", "#...#...#...#", "#...#...#...#", "#...#####...#", ".####...####.",
      "....#...#....", "....#...#....", "....#...#....", ".####...####.", "#...#####...#",
      "#...#...#...#", "#...#...#...#", ".###.....###.",
  };
  Drawing shortcut;
  for (std::size_t y = 0; y < sign.size(); ++y) shortcut.rows.push_back(arrow[y] + ".." + sign[y]);
  const std::vector<CommandKey> keys = shortcut.keys();
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_TRUE(keys[0].shift);
  EXPECT_EQ(keys[0].right, 11);
  EXPECT_FALSE(keys[1].shift);
  // An "A" before it, its hole closed only in its head, is none.
  const std::vector<std::string> a{
      ".....#.....", "....#.#....", "...#...#...", "..#.....#..", ".#########.", "#.........#",
      "#.........#", "#.........#", "#.........#", "#.........#", "#.........#", "#.........#",
      "...........",
  };
  Drawing capital;
  for (std::size_t y = 0; y < sign.size(); ++y) capital.rows.push_back(a[y] + ".." + sign[y]);
  ASSERT_EQ(capital.keys().size(), 1u);
  EXPECT_FALSE(capital.keys()[0].shift);
}

TEST(CommandKeys, GridsAndLettersWithHolesAreNone) {
  // Four squares of a grid icon close four holes, none in the middle; an
  // "8" and a "B" two.
  const Drawing grid{{
      "#########",
      "#...#...#",
      "#...#...#",
      "#...#...#",
      "#########",
      "#...#...#",
      "#...#...#",
      "#...#...#",
      "#########",
  }};
  EXPECT_TRUE(grid.keys().empty());
  const Drawing eight{{
      ".#####.",
      "#.....#",
      "#.....#",
      ".#####.",
      "#.....#",
      "#.....#",
      "#.....#",
      ".#####.",
  }};
  EXPECT_TRUE(eight.keys().empty());
  // A ring around strokes that run into it, closing five holes with one
  // in the middle (a small "©" at a JPEG's blur): its corners are blank.
  const Drawing ring{{
      "....#####....",
      "..##.....##..",
      ".#...#.#...#.",
      ".#...#.#...#.",
      "#..#######..#",
      "#....#.#....#",
      "#....#.#....#",
      "#..#######..#",
      ".#...#.#...#.",
      ".#...#.#...#.",
      "..##.....##..",
      "....#####....",
  }};
  EXPECT_TRUE(ring.keys().empty());
}

}  // namespace
}  // namespace kavrel::ocr
