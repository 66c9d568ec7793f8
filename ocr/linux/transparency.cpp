#include "transparency.h"

#include <leptonica/allheaders.h>

namespace kavrel::ocr {

namespace {

constexpr l_uint32 white = 0xFFFFFF00, black = 0x00000000;

// Whether what is drawn on the transparent parts is dark. Its edges tell:
// anti-aliased letters and shapes leave pixels of partial cover in their
// own colour. Shadows are left out by their faint cover.
bool drawnDark(Pix* pix) {
  const l_int32 width = pixGetWidth(pix), height = pixGetHeight(pix), wpl = pixGetWpl(pix);
  const l_uint32* data = pixGetData(pix);
  double edgeSum = 0, opaqueSum = 0;
  long edgeCount = 0, opaqueCount = 0;
  for (l_int32 y = 0; y < height; ++y) {
    const l_uint32* line = data + y * wpl;
    for (l_int32 x = 0; x < width; ++x) {
      l_int32 r = 0, g = 0, b = 0, a = 0;
      extractRGBAValues(line[x], &r, &g, &b, &a);
      const double luminance = 0.299 * r + 0.587 * g + 0.114 * b;
      if (a >= 96 && a <= 240) edgeSum += luminance, ++edgeCount;
      else if (a > 240) opaqueSum += luminance, ++opaqueCount;
    }
  }
  if (edgeCount > 0) return edgeSum < 128.0 * double(edgeCount);
  return opaqueCount == 0 || opaqueSum < 128.0 * double(opaqueCount);
}

bool hasTransparency(Pix* pix) {
  if (pixGetDepth(pix) != 32 || pixGetSpp(pix) != 4) return false;
  l_int32 opaque = 0;
  return pixAlphaIsOpaque(pix, &opaque) == 0 && !opaque;
}

}  // namespace

PixPtr flattenTransparency(PixPtr pix) {
  if (!pix || !hasTransparency(pix.get())) return pix;
  PixPtr flat(pixAlphaBlendUniform(pix.get(), drawnDark(pix.get()) ? white : black));
  if (!flat) return pix;
  pixSetSpp(flat.get(), 3);
  return flat;
}

}  // namespace kavrel::ocr
