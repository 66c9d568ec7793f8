// Transparent images laid on a background that keeps what is drawn on them
// readable.
#include "transparency.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

namespace kavrel::ocr {
namespace {

// A 40 x 20 image, transparent but for a stroke of the given grey across
// its middle, anti-aliased along its edges.
PixPtr strokeOnTransparency(l_int32 grey) {
  PixPtr pix(pixCreate(40, 20, 32));
  pixSetSpp(pix.get(), 4);
  for (l_int32 y = 0; y < 20; ++y)
    for (l_int32 x = 0; x < 40; ++x) {
      l_int32 alpha = 0;
      if (y >= 8 && y < 12) alpha = 255;
      if (y == 7 || y == 12) alpha = 128;
      l_uint32 pixel = 0;
      composeRGBAPixel(alpha ? grey : 0, alpha ? grey : 0, alpha ? grey : 0, alpha, &pixel);
      pixSetPixel(pix.get(), x, y, pixel);
    }
  return pix;
}

l_int32 redAt(Pix* pix, l_int32 x, l_int32 y) {
  l_int32 r = 0, g = 0, b = 0;
  pixGetRGBPixel(pix, x, y, &r, &g, &b);
  return r;
}

TEST(Transparency, LaysDarkDrawingOnWhiteAndLightDrawingOnBlack) {
  const struct {
    l_int32 stroke, background;
  } cases[] = {{20, 255}, {240, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stroke);
    const PixPtr flat = flattenTransparency(strokeOnTransparency(c.stroke));
    ASSERT_TRUE(flat);
    EXPECT_EQ(pixGetSpp(flat.get()), 3);
    EXPECT_EQ(redAt(flat.get(), 5, 2), c.background);
    EXPECT_EQ(redAt(flat.get(), 5, 10), c.stroke);
  }
}

TEST(Transparency, LeavesOpaqueImagesAsTheyAre) {
  PixPtr opaque(pixCreate(8, 8, 32));
  pixSetSpp(opaque.get(), 4);
  pixSetAllArbitrary(opaque.get(), 0x204060FF);
  Pix* const before = opaque.get();
  const PixPtr flat = flattenTransparency(std::move(opaque));
  EXPECT_EQ(flat.get(), before);
  PixPtr grey(pixCreate(8, 8, 8));
  Pix* const greyBefore = grey.get();
  EXPECT_EQ(flattenTransparency(std::move(grey)).get(), greyBefore);
}

}  // namespace
}  // namespace kavrel::ocr
