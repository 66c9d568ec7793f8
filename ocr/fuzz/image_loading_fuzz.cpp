// Arbitrary bytes as an image: a refusal or a bitmap within the bounds, and
// a JPEG quantisation step that a table can hold,
// never a crash or a hang. scripts/fuzz caps each allocation, so a header
// that makes a decoder allocate far beyond the bound is a finding too.
#include <leptonica/allheaders.h>

#include <cstdint>

#include "fuzz_property.h"
#include "image_file.h"
#include "jpeg_header.h"

using kavrel::requireProperty;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // Refusals are the expected answer here; their messages are only noise.
  setMsgSeverity(L_SEVERITY_NONE);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kavrel::ocr;
  const double step = jpegLuminanceStep(data, size);
  requireProperty(step >= 0 && step <= 65535, "a quantisation step is one a table can hold");
  const PixPtr pix = decodeImage(data, size);
  if (!pix) return 0;
  const std::int64_t width = pixGetWidth(pix.get()), height = pixGetHeight(pix.get());
  requireProperty(width > 0 && height > 0 && width <= maxImageSide && height <= maxImageSide,
                  "a bitmap's sides are in bounds");
  requireProperty(width * height <= maxImagePixels, "a bitmap's pixels are in bounds");
  const l_int32 depth = pixGetDepth(pix.get());
  requireProperty(depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32,
                  "a bitmap has a depth Leptonica knows");
  requireProperty(pixGetData(pix.get()) != nullptr && std::int64_t{pixGetWpl(pix.get())} * 32 >= width * depth,
                  "a bitmap holds its pixels");
  return 0;
}
