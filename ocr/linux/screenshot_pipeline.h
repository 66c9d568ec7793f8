// What the accurate level does to a bitmap before recognition, so that
// screenshots read well: one grey channel in which coloured text stands out,
// light-on-dark turned dark-on-light, small text scaled up.
#pragma once

#include "image_file.h"

namespace kavrel::ocr {

struct PreparedImage {
  PixPtr pix;
  // How many prepared pixels one original pixel became, to map boxes back.
  double scale = 1;
};

PreparedImage prepareScreenshot(Pix* original);

}  // namespace kavrel::ocr
