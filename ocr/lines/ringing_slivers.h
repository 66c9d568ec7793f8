// What a JPEG's codec leaves beside the strokes of a letter where its
// ringing is strong (light text on a dark bar, say): slivers a pixel or
// three thin, no longer than a letter's stroke, far fainter than the
// letter. Left among the marks, they bridge the gap between two items of a
// row ("Sales" and "Reports" become one line).
#pragma once

#include <functional>
#include <vector>

#include "line_finder.h"

namespace kavrel::ocr {

// How far apart the lightest and the darkest grey within a box of the
// image lie.
using GreyRange = std::function<int(const PixelBox&)>;

// `marks` without the slivers among them: marks at most `maxThin` pixels
// across one way and a letter's stroke long the other, whose greys span far
// less than those of a mark that stands right beside them (and does not
// hold them). A stroke of its own (a "1", a bar between two items) is as
// dark as the text beside it, and stays.
std::vector<PixelBox> withoutRingingSlivers(std::vector<PixelBox> marks, int maxThin, const GreyRange& greyRange);

}  // namespace kavrel::ocr
