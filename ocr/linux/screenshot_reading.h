// The accurate level: text lines found region by region on the image as it
// is, each line prepared on its own and read by one of several engines.
#pragma once

#include "line_readers.h"
#include "recognizer.h"

struct Pix;

namespace kavrel::ocr {

// One observation per text line, its box that line's box in the image.
// `readers` are engines started for this image, read with once; `lossy`:
// the image was stored with lossy compression that rings around edges.
Recognition readScreenshot(Pix* image, LineReaders& readers, bool lossy);

}  // namespace kavrel::ocr
