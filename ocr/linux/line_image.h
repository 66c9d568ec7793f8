// The image of one text line, made the way the engine reads best: dark text
// on white, its contrast stretched, scaled to one text height.
#pragma once

#include "image_file.h"
#include "line_finder.h"

namespace kavrel::ocr {

struct LineImage {
  PixPtr pix;
  // The height of the line's text in `pix`.
  int textHeight = 0;
  // Where a row of `pix` lies in the whole image.
  double top = 0, scale = 1;

  double imageY(double y) const { return top + y / scale; }
};

// `gray` is the whole image in 8-bit grey; `box` one text line in it.
LineImage prepareLine(Pix* gray, const PixelBox& box);

}  // namespace kavrel::ocr
