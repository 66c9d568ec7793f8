// Preparing one text line for the engine: what of the margin around its
// box is kept.
#include "line_image.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

namespace kavrel::ocr {
namespace {

void fill(Pix* pix, const PixelBox& box, l_uint32 level) {
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) pixSetPixel(pix, x, y, level);
}

l_uint32 levelAt(const LineImage& line, double x, double y) {
  l_uint32 level = 0;
  pixGetPixel(line.pix.get(), static_cast<l_int32>(line.lineX(x)), static_cast<l_int32>(line.lineY(y)), &level);
  return level;
}

TEST(LineImage, InkOfOtherMarksInTheMarginAroundTheBoxIsCleared) {
  // Three dark "letters" on white; in the margin kept around their box,
  // the tops of the quotes of the line below and the edge of the item
  // beside it, neither reaching the edge of what is kept.
  PixPtr gray(pixCreate(200, 100, 8));
  pixSetAllArbitrary(gray.get(), 255);
  for (const int left : {20, 56, 92}) fill(gray.get(), {left, 40, left + 28, 56}, 20);
  fill(gray.get(), {50, 57, 55, 59}, 20);
  fill(gray.get(), {121, 44, 123, 51}, 20);
  const LineImage line = prepareLine(gray.get(), {20, 40, 120, 56});
  ASSERT_TRUE(line.pix);
  EXPECT_LT(levelAt(line, 34, 48), 128u);
  EXPECT_GE(levelAt(line, 52.5, 58), 128u);
  EXPECT_GE(levelAt(line, 122, 47.5), 128u);
}

TEST(LineImage, TheFigureInARoundBadgeIsItsText) {
  // A red badge, grey 129 once turned to grey levels, on a dark page, a
  // white "1" in its middle: the page in the corners of its box is no ink.
  PixPtr gray(pixCreate(100, 60, 8));
  pixSetAllArbitrary(gray.get(), 17);
  for (int y = 18; y < 42; ++y)
    for (int x = 38; x < 62; ++x)
      if ((x - 49.5) * (x - 49.5) + (y - 29.5) * (y - 29.5) <= 144) pixSetPixel(gray.get(), x, y, 129);
  fill(gray.get(), {48, 24, 51, 35}, 255);
  const LineImage line = prepareLine(gray.get(), {38, 18, 62, 42});
  ASSERT_TRUE(line.pix);
  EXPECT_LT(levelAt(line, 49.5, 30), 128u);
  EXPECT_GE(levelAt(line, 42, 29), 128u);
  EXPECT_GE(levelAt(line, 38.5, 18.5), 128u);
}

TEST(LineImage, ALetterTouchingThePageAroundATagAtACornerStaysText) {
  // A dark tag on a white page, white letters in it; the tail of the last
  // meets the page below the tag at one corner of a pixel. The page is no
  // ink; the letter is.
  PixPtr gray(pixCreate(200, 60, 8));
  pixSetAllArbitrary(gray.get(), 255);
  fill(gray.get(), {20, 20, 120, 40}, 80);
  fill(gray.get(), {30, 24, 36, 36}, 255);
  fill(gray.get(), {40, 24, 46, 36}, 255);
  fill(gray.get(), {100, 26, 106, 39}, 255);
  pixSetPixel(gray.get(), 106, 39, 255);
  const LineImage line = prepareLine(gray.get(), {20, 20, 120, 40});
  ASSERT_TRUE(line.pix);
  EXPECT_LT(levelAt(line, 33, 30), 128u);
  EXPECT_LT(levelAt(line, 103, 32), 128u);
  EXPECT_GE(levelAt(line, 17, 42), 128u);
  EXPECT_GE(levelAt(line, 110, 43), 128u);
}

// A grey outline around `box`, two pixels wide.
void outline(Pix* pix, const PixelBox& box, l_uint32 level) {
  fill(pix, {box.left, box.top, box.right, box.top + 2}, level);
  fill(pix, {box.left, box.bottom - 2, box.right, box.bottom}, level);
  fill(pix, {box.left, box.top, box.left + 2, box.bottom}, level);
  fill(pix, {box.right - 2, box.top, box.right, box.bottom}, level);
}

TEST(LineImage, TheOutlineOfAKeyWithinASentenceIsCleared) {
  // "Press [K] to": letters, a key's outline around a letter, letters;
  // and a check box that begins a line.
  PixPtr gray(pixCreate(240, 100, 8));
  pixSetAllArbitrary(gray.get(), 255);
  for (const int left : {20, 34, 120, 134}) fill(gray.get(), {left, 36, left + 10, 50}, 30);
  outline(gray.get(), {70, 30, 100, 56}, 60);
  fill(gray.get(), {80, 36, 90, 50}, 30);
  const LineImage line = prepareLine(gray.get(), {20, 30, 144, 56});
  ASSERT_TRUE(line.pix);
  EXPECT_GE(levelAt(line, 71, 43), 128u);
  EXPECT_GE(levelAt(line, 85, 31), 128u);
  EXPECT_LT(levelAt(line, 85, 43), 128u);
  EXPECT_LT(levelAt(line, 25, 43), 128u);

  PixPtr boxed(pixCreate(240, 100, 8));
  pixSetAllArbitrary(boxed.get(), 255);
  outline(boxed.get(), {20, 30, 46, 56}, 60);
  fill(boxed.get(), {28, 36, 38, 50}, 30);
  for (const int left : {60, 74, 88}) fill(boxed.get(), {left, 36, left + 10, 50}, 30);
  const LineImage checked = prepareLine(boxed.get(), {20, 30, 98, 56});
  ASSERT_TRUE(checked.pix);
  EXPECT_LT(levelAt(checked, 21, 43), 128u);
}

}  // namespace
}  // namespace kavrel::ocr
