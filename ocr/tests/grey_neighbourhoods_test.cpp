// The brightest and darkest levels around each pixel, worked out on rows of
// bytes, are those of Leptonica's own grey morphology, at the image's edges
// too.
#include "grey_neighbourhoods.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <random>

namespace kavrel::ocr {
namespace {

// Random levels, with flat stretches and hard steps as interfaces have.
PixPtr randomGrey(l_int32 width, l_int32 height, unsigned stream) {
  std::mt19937 random(stream);
  PixPtr pix(pixCreate(width, height, 8));
  for (l_int32 y = 0; y < height; ++y)
    for (l_int32 x = 0; x < width; ++x)
      pixSetPixel(pix.get(), x, y, random() % 3 == 0 ? 255 : random() % 256);
  return pix;
}

void expectSamePixels(Pix* mine, Pix* theirs) {
  ASSERT_TRUE(mine);
  ASSERT_TRUE(theirs);
  l_int32 same = 0;
  pixEqual(mine, theirs, &same);
  EXPECT_TRUE(same);
}

TEST(GreyNeighbourhoods, AreLeptonicasDilationAndErosion) {
  const struct {
    l_int32 width, height;
  } sizes[] = {{1, 1}, {1, 9}, {9, 1}, {2, 3}, {5, 4}, {37, 23}, {64, 17}, {131, 40}};
  unsigned stream = 1;
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.width << "x" << size.height);
    const PixPtr grey = randomGrey(size.width, size.height, stream++);
    const PixPtr dilated(pixDilateGray3(grey.get(), 3, 3)), eroded(pixErodeGray3(grey.get(), 3, 3));
    const PixPtr range(pixSubtractGray(nullptr, dilated.get(), eroded.get()));
    expectSamePixels(localContrast(grey.get()).get(), range.get());
    const PixPtr brightest5(pixDilateGray(grey.get(), 5, 5));
    expectSamePixels(localMaximum(grey.get(), 5).get(), brightest5.get());
  }
}

TEST(GreyNeighbourhoods, RefuseWhatTheyCannotWorkOn) {
  const PixPtr colour(pixCreate(8, 8, 32)), grey(pixCreate(8, 8, 8));
  EXPECT_FALSE(localContrast(colour.get()));
  EXPECT_FALSE(localContrast(nullptr));
  EXPECT_FALSE(localMaximum(grey.get(), 4));
  EXPECT_FALSE(localMaximum(colour.get(), 5));
}

}  // namespace
}  // namespace kavrel::ocr
