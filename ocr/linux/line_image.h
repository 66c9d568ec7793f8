// The image of one text line, made the way the engine reads best: dark text
// on white, its contrast stretched, scaled to one text height.
#pragma once

#include "image_file.h"
#include "column_runs.h"
#include "ink.h"
#include "line_finder.h"

namespace kavrel::ocr {

struct LineImage {
  PixPtr pix;
  // The height of the line's text in `pix`.
  int textHeight = 0;
  // The share of that height that the rows of its ink span, where they
  // span less of it than its box (an avatar whose ring ran into its
  // initials); 1 otherwise.
  double inkShare = 1;
  // Where the first row and column of `pix` lie in the whole image.
  double top = 0, scale = 1, left = 0;

  double imageY(double y) const { return top + y / scale; }
  double imageX(double x) const { return left + x / scale; }
  // Where a row and a column of the whole image lie in `pix`.
  double lineY(double y) const { return (y - top) * scale; }
  double lineX(double x) const { return (x - left) * scale; }
};

// The pixels of the 8-bit grey `gray` darker than `level`; none outside it.
IsInk darkerThan(Pix* gray, int level);
// The runs of inked columns of `gray`, ink being darker than `level`.
std::vector<ColumnRun> columnRunsDarkerThan(Pix* gray, int level);

// `gray` is the whole image in 8-bit grey; `box` one text line in it.
LineImage prepareLine(Pix* gray, const PixelBox& box);

// `line` at `share` of its size; no image when it cannot be made.
LineImage shrunk(const LineImage& line, double share);

// `line` with its mid greys made much darker: text of a paler colour than
// the rest of its line (a grey rank before a headline, a green change
// beside a price), which the stretch made light grey, as dark as the rest.
LineImage darkened(const LineImage& line);

}  // namespace kavrel::ocr
