// Where the text lines of an image are: found from the edges of its marks,
// whatever the colours of the text and of the background behind it.
#pragma once

#include <vector>

#include "line_finder.h"

struct Pix;

namespace kavrel::ocr {

// The boxes of the text lines in an 8-bit grey image, in pixels of that
// image, ordered by top edge and then left edge. `lossy`: the image was
// stored with lossy compression (a JPEG), whose ringing around sharp edges
// is no edge of its own. The strokes of the branches of trees drawn
// between lines go to `branches`, where given.
std::vector<PixelBox> detectTextLines(Pix* gray, bool lossy, TreeBranches* branches = nullptr);

}  // namespace kavrel::ocr
