// The brightest and the darkest grey level around every pixel of an 8-bit
// image, as Leptonica's grey dilation and erosion by a square find them
// (the square cut off at the image's edges), worked out on plain rows of
// bytes that the compiler turns into vector instructions: several times
// faster, and the detection of lines waits for them before any is read.
#pragma once

#include <leptonica/allheaders.h>

#include "image_file.h"

namespace kavrel::ocr {

// The brightest minus the darkest level in the 3 x 3 square around each
// pixel of the 8-bit `gray`; null when it cannot be made.
PixPtr localContrast(Pix* gray);

// The brightest level in the `size` x `size` square (`size` odd) around
// each pixel of the 8-bit `gray`; null when it cannot be made.
PixPtr localMaximum(Pix* gray, int size);

}  // namespace kavrel::ocr
