#include "screenshot_pipeline.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cmath>

namespace kavrel::ocr {

namespace {

// Small text is scaled up to this factor; the prepared image stays below
// maxPreparedPixels whatever the factor.
constexpr double smallTextScale = 3;
constexpr double maxPreparedPixels = 24e6;

bool mostlyDark(Pix* gray) {
  l_float32 mean = 255;
  pixGetAverageMasked(gray, nullptr, 0, 0, 2, L_MEAN_ABSVAL, &mean);
  return mean < 128;
}

// One grey channel in which coloured text stands as far from its background
// as black or white text would: on a light background the darkest channel
// of each pixel, on a dark one the lightest.
PixPtr textContrastGray(Pix* original, bool& dark) {
  PixPtr luminance(pixConvertTo8(original, 0));
  if (!luminance) return nullptr;
  dark = mostlyDark(luminance.get());
  if (pixGetDepth(original) != 32) return luminance;
  PixPtr channel(pixConvertRGBToGrayMinMax(original, dark ? L_CHOOSE_MAX : L_CHOOSE_MIN));
  return channel ? std::move(channel) : std::move(luminance);
}

}  // namespace

PreparedImage prepareScreenshot(Pix* original) {
  bool dark = false;
  PixPtr gray = textContrastGray(original, dark);
  if (!gray) return {PixPtr(pixClone(original)), 1};
  // Turned once, as a whole: the recognizer reads dark text on light.
  if (dark) pixInvert(gray.get(), gray.get());

  const double pixels = double(pixGetWidth(gray.get())) * pixGetHeight(gray.get());
  const double scale = std::min(smallTextScale, std::sqrt(maxPreparedPixels / pixels));
  if (scale > 1.05) {
    PixPtr scaled(pixScaleGrayLI(gray.get(), static_cast<l_float32>(scale), static_cast<l_float32>(scale)));
    if (scaled) return {std::move(scaled), scale};
  }
  return {std::move(gray), 1};
}

}  // namespace kavrel::ocr
