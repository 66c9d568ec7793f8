// The line images the engine writes as PNG in memory and reads back at
// once come back pixel for pixel, stored raw; other images are real files.
#include <leptonica/allheaders.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

PIX* sample(l_int32 depth) {
  PIX* pix = pixCreate(37, 11, depth);
  for (l_int32 y = 0; y < 11; ++y)
    for (l_int32 x = 0; x < 37; ++x) pixSetPixel(pix, x, y, (x * 7 + y * 3) % (depth == 1 ? 2 : 251));
  pixSetResolution(pix, 300, 300);
  return pix;
}

TEST(StoredLineImages, ComeBackPixelForPixel) {
  for (const l_int32 depth : {1, 8, 32}) {
    SCOPED_TRACE(depth);
    PIX* pix = sample(depth);
    l_uint8* data = nullptr;
    size_t size = 0;
    ASSERT_EQ(pixWriteMem(&data, &size, pix, IFF_PNG), 0);
    // Stored raw: no PNG file is encoded and decoded again.
    ASSERT_GT(size, 4u);
    EXPECT_NE(std::memcmp(data, "\x89PNG", 4), 0);
    PIX* back = pixReadMem(data, size);
    ASSERT_NE(back, nullptr);
    l_int32 same = 0;
    pixEqual(pix, back, &same);
    EXPECT_TRUE(same);
    EXPECT_EQ(pixGetXRes(back), 300);
    // Cut short, the stored image is no image.
    EXPECT_EQ(pixReadMem(data, size - 1), nullptr);
    std::free(data);
    pixDestroy(&back);
    pixDestroy(&pix);
  }
}

TEST(StoredLineImages, OtherImagesAreRealFiles) {
  // An image with a colour map, and a JPEG, are written as Leptonica
  // writes them: real files that it reads back.
  PIX* mapped = sample(8);
  PIXCMAP* map = pixcmapCreateLinear(8, 256);
  pixSetColormap(mapped, map);
  l_uint8* data = nullptr;
  size_t size = 0;
  ASSERT_EQ(pixWriteMem(&data, &size, mapped, IFF_PNG), 0);
  ASSERT_GT(size, 8u);
  EXPECT_EQ(std::memcmp(data, "\x89PNG", 4), 0);
  PIX* back = pixReadMem(data, size);
  EXPECT_NE(back, nullptr);
  std::free(data);
  pixDestroy(&back);
  PIX* grey = sample(8);
  ASSERT_EQ(pixWriteMem(&data, &size, grey, IFF_JFIF_JPEG), 0);
  EXPECT_EQ(std::memcmp(data, "\xFF\xD8", 2), 0);
  std::free(data);
  pixDestroy(&grey);
  pixDestroy(&mapped);
}

}  // namespace
