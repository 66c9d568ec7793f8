// The accurate level: text lines found region by region on the image as it
// is, each line prepared on its own and read by one of several engines.
#pragma once

#include "recognizer.h"

struct Pix;

namespace kavrel::ocr {

// One observation per text line, its box that line's box in the image.
Recognition readScreenshot(Pix* image);

}  // namespace kavrel::ocr
