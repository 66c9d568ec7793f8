// The branches of a tree drawn between a terminal's lines, told by their
// strokes, and the box-drawing characters they stand for before each line.
#include "tree_branches.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pixel_boxes.h"

namespace kavrel::ocr {

namespace {

// Ink made of filled rectangles, counted pixel by pixel.
struct Raster {
  std::vector<PixelBox> inked;
  long operator()(const PixelBox& box) const {
    long count = 0;
    for (int y = box.top; y < box.bottom; ++y)
      for (int x = box.left; x < box.right; ++x)
        count += std::any_of(inked.begin(), inked.end(), [&](const PixelBox& r) {
          return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
        });
    return count;
  }
  PixelBox box() const {
    PixelBox all = inked.front();
    for (const PixelBox& r : inked) all = unite(all, r);
    return all;
  }
  TreeBranches branches() const { return branchesOf(box(), *this); }
};

TEST(TreeBranches, TellsTheStrokesOfATreeFromLettersAndFrames) {
  // The edges of "├──", "├──" and "└──" one under the other: a trunk 4 px
  // wide and three arms from it, 4 px thick.
  const Raster tree{{{0, 0, 4, 56}, {0, 8, 24, 12}, {0, 30, 24, 34}, {0, 52, 24, 56}}};
  const TreeBranches found = tree.branches();
  EXPECT_EQ(found.trunks, (std::vector<PixelBox>{{0, 0, 4, 56}}));
  EXPECT_EQ(found.arms, (std::vector<PixelBox>{{0, 8, 24, 12}, {0, 30, 24, 34}, {0, 52, 24, 56}}));

  // A JPEG's codec leaves pixels of edge beside the strokes.
  Raster blurred = tree;
  for (int y = 2; y < 56; y += 5) blurred.inked.push_back({4, y, 5, y + 3});
  EXPECT_EQ(blurred.branches().arms.size(), 3u);

  const struct {
    const char* what;
    Raster ink;
  } none[] = {
      // The edges of a short word run together into one block.
      {"a word's block", {{{0, 0, 40, 10}}}},
      // A frame encloses what it holds.
      {"a frame", {{{0, 0, 30, 3}, {0, 27, 30, 30}, {0, 0, 3, 30}, {27, 0, 30, 30}}}},
      // A stem and a bar from it, and a stroke off it that is neither
      // upright nor level, as letters run together have.
      {"a letter's diagonal", {{{0, 0, 4, 30}, {0, 20, 24, 24}, {4, 2, 8, 6}, {8, 5, 12, 9}, {12, 8, 16, 12}}}},
  };
  for (const auto& c : none) {
    const TreeBranches b = c.ink.branches();
    EXPECT_TRUE(b.trunks.empty() && b.arms.empty()) << c.what;
  }
}

// Rows 18 px apart, text 14 px high in each; cells 8 px wide, a stroke in
// the middle of its cell 4 px wide.
PixelBox row(int k, int column) { return {8 * column + 1, 18 * k + 2, 8 * column + 60, 18 * k + 16}; }
PixelBox trunk(int column, int top, int bottom) { return {8 * column + 2, top, 8 * column + 6, bottom}; }
// An arm on row `k` from the trunk of `column` to the end of cell `last`.
PixelBox arm(int k, int column, int last) { return {8 * column + 2, 18 * k + 7, 8 * last + 9, 18 * k + 11}; }

TEST(TreeBranches, WritesTheCharactersOfTheBranchesBeforeEachLine) {
  // ├── a
  // │   └── b
  // └── c
  const TreeBranches tree{{trunk(0, 0, 20 + 27), trunk(4, 18, 29)}, {arm(0, 0, 2), arm(1, 4, 6), arm(2, 0, 2)}};
  EXPECT_EQ(branchesBefore(row(0, 4), 8, tree).text, "\u251C\u2500\u2500 ");
  EXPECT_EQ(branchesBefore(row(1, 8), 8, tree).text, "\u2502 \u2514\u2500\u2500 ");
  EXPECT_EQ(branchesBefore(row(2, 4), 8, tree).text, "\u2514\u2500\u2500 ");
  EXPECT_EQ(branchesBefore(row(1, 8), 8, tree).left, 2);
  // A line with no arm leading to it, or with no pitch to count cells by,
  // has none.
  const TreeBranches trunkAlone{{trunk(0, 0, 54)}, {arm(0, 0, 2)}};
  EXPECT_EQ(branchesBefore(row(1, 4), 8, trunkAlone).text, "");
  EXPECT_EQ(branchesBefore(row(0, 4), 0, tree).text, "");

  // ├─x: an arm of one cell with the text right after it.
  const TreeBranches partition{{trunk(0, 0, 36)}, {arm(0, 0, 1)}};
  EXPECT_EQ(branchesBefore(row(0, 2), 8, partition).text, "\u251C\u2500");
  // ├─┬ x: the stem of the branch below hangs from the arm.
  const TreeBranches nested{{trunk(0, 0, 36), trunk(2, 9, 36)}, {arm(0, 0, 2)}};
  EXPECT_EQ(branchesBefore(row(0, 4), 8, nested).text, "\u251C\u2500\u252C ");
  // The same where the rows stand apart, each row's strokes a mark of its
  // own ending above the descenders of the row's text: a trunk goes on in
  // the stroke right under it.
  const TreeBranches apart{{trunk(0, 0, 14), trunk(0, 16, 36), trunk(2, 9, 14), trunk(2, 16, 28)},
                           {arm(0, 0, 2), arm(1, 2, 4)}};
  EXPECT_EQ(branchesBefore(row(0, 4), 8, apart).text, "\u251C\u2500\u252C ");
  EXPECT_EQ(branchesBefore(row(1, 6), 8, apart).text, "\u2502 \u2514\u2500\u2500 ");
}

}  // namespace
}  // namespace kavrel::ocr
