// Images with transparency, laid on a background that keeps what is drawn
// on them readable.
#pragma once

#include "image_file.h"

namespace kavrel::ocr {

// `pix` without its alpha channel: laid on white when what is drawn on the
// transparent parts is dark (black text on a transparent popover), on black
// when it is light. Images without transparency come back as they are.
PixPtr flattenTransparency(PixPtr pix);

}  // namespace kavrel::ocr
