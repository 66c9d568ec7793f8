// Finding text lines among the marks on an image: which marks sit side by
// side on one baseline, and where a row breaks into separate items.
#pragma once

#include <algorithm>
#include <functional>
#include <vector>

namespace kavrel::ocr {

// A rectangle of whole pixels, origin top-left, right and bottom exclusive.
struct PixelBox {
  int left = 0, top = 0, right = 0, bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  friend bool operator==(const PixelBox&, const PixelBox&) = default;
};

// The smallest box that holds both.
inline PixelBox unite(const PixelBox& a, const PixelBox& b) {
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

struct LineFinderLimits {
  // A mark taller than this is a picture, a frame or a rule, never text.
  int maxTextHeight = 200;
  // Marks of one row further apart than this many text heights are
  // separate items: two menu entries, a label and its value, two cells.
  // A row's text height runs from its ascenders to its descenders where it
  // has both, and is only as high as its capitals where it has neither; the
  // gap is cut short here and items closer than an em in the text's own
  // size are joined again once read.
  double itemGap = 0.85;
};

// How many pixels of ink lie in a box of the image the marks come from.
using InkCount = std::function<long(const PixelBox&)>;

struct TreeBranches;

// The text lines among `marks` (the boxes of connected pieces of ink), each
// the box of its marks, ordered by top edge and then left edge. Marks that
// belong to no line (specks, rules, frames) are left out; a dash alone in a
// cell of a row is a line of its own, as high as the row's text. `ink` tells a
// frame, empty inside around what it holds, from a word whose letters
// touch, inked all through around its counters. The branches of a tree
// drawn between the lines of a terminal are no line of their own: with
// `branches`, their strokes are added to it.
std::vector<PixelBox> findTextLines(const std::vector<PixelBox>& marks, const InkCount& ink,
                                    const LineFinderLimits& limits = {}, TreeBranches* branches = nullptr);

}  // namespace kavrel::ocr
