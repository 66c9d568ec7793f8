// The branches a terminal draws between the lines of a tree (a directory
// listing, the dependencies of a package, the processes of a service):
// box-drawing strokes that run on from row to row, so that the strokes of
// one row meet the next row's and the branches of a whole tree are one mark,
// taller than any text.
#pragma once

#include <string>
#include <vector>

#include "line_finder.h"

namespace kavrel::ocr {

struct TreeBranches {
  std::vector<PixelBox> trunks;  // upright strokes
  std::vector<PixelBox> arms;    // level strokes, from a trunk towards a row's text
};

// The strokes of `mark`, when its ink (as `ink` counts it) is thin strokes
// alone, upright and level, at least one of each, meeting without enclosing
// any blank: a tree's branches. Nothing otherwise: a letter's strokes are
// thicker or close around a counter, a frame encloses what it holds.
TreeBranches branchesOf(const PixelBox& mark, const InkCount& ink);

// The box-drawing characters of the branches that lead to the text of
// `line`, in cells `pitch` pixels wide ("├── ", "│   └── ", "└─"), with
// the column where the first of them begins. Each run of blank cells
// between them is one space. Empty when no branch of `branches` ends right
// before the text, or no pitch is known.
struct BranchText {
  std::string text;
  int left = 0;
};
BranchText branchesBefore(const PixelBox& line, double pitch, const TreeBranches& branches);

}  // namespace kavrel::ocr
