/*
 * Builds small GIF files byte by byte and checks the frame count, summed pixels and longest side
 * that declaredGifFrames reports for them. Each file is joined with operator+ from a header,
 * extensions, frames and a trailer, then passed as pointer and length. The pixel data is filler,
 * so a frame can declare 65535 by 65535 pixels and still take a few bytes. One test walks a table
 * of block orders and cuts, the other a long run of frames.
 */
#include "gif_frames.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Low byte first, as GIF stores its numbers: 300 becomes 0x2C, 0x01.
Bytes word(int value) { return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)}; }

// Header and a 24 x 12 logical screen with a global table of 2 colours.
const Bytes start = Bytes{'G', 'I', 'F', '8', '9', 'a'} + word(24) + word(12) + Bytes{0x80, 0, 0} + Bytes(6, 0x7F);
// A graphic control extension, as animations put before each frame.
const Bytes extension = {0x21, 0xF9, 4, 0, 10, 0, 0, 0};
const Bytes trailer = {0x3B};

// A frame: descriptor, optional local table of 4 colours, LZW code size,
// two data sub-blocks and their terminator.
Bytes frame(int width, int height, bool localTable = false) {
  // 0x81 announces a local table of 2^(1+1) = 4 colours, so its 12 bytes have to follow.
  Bytes out = Bytes{0x2C} + word(0) + word(0) + word(width) + word(height) + Bytes{std::uint8_t(localTable ? 0x81 : 0)};
  if (localTable) out = out + Bytes(12, 0x20);
  // The second sub-block holds 0x3B and 0x2C, which elsewhere open a trailer and a frame: a reader
  // that searched for them instead of stepping by block lengths would miscount.
  return out + Bytes{2, 3, 1, 2, 3, 2, 0x3B, 0x2C, 0};
}

TEST(GifFrames, CountsEveryFrameTheDecoderWouldAllocate) {
  // One case below drops the last four bytes: the trailer and the end of the second frame's data
  // go, but its descriptor and colour table stay whole, so both frames count.
  const Bytes twoFrames = start + frame(24, 12) + extension + frame(65535, 65535, true) + trailer;
  // After an extension whose first sub-block is empty, the decoder reads on
  // to the next empty one: here the comment's text.
  const Bytes emptyFirst = {0x21, 0xFE, 0, 3, 'a', 'b', 'c', 0};
  struct Case {
    const char* name;
    Bytes gif;
    // 64 bits wide, since a single frame of 65535 by 65535 has 4,294,836,225 pixels, too many for
    // a signed 32-bit number.
    std::int64_t count, pixels, side;
  } cases[] = {
      {"no GIF", Bytes{'G', 'I', 'T', '8', '9', 'a'} + word(24) + word(12) + Bytes{0, 0, 0} + frame(24, 12), 0, 0, 0},
      {"any version", Bytes{'G', 'I', 'F', '0', '0', '0'} + word(24) + word(12) + Bytes{0, 0, 0} + frame(24, 12), 1,
       288, 24},
      {"screen only", start + trailer, 0, 0, 0},
      {"one frame", start + frame(24, 12) + trailer, 1, 288, 24},
      {"a frame with its own colours after an extension", start + extension + frame(10, 300, true) + trailer, 1, 3000,
       300},
      {"every frame adds up", twoFrames, 2, 288 + 65535LL * 65535, 65535},
      {"an extension whose first sub-block is empty", start + emptyFirst + frame(33667, 33537) + trailer, 1,
       33667LL * 33537, 33667},
      {"an empty extension takes two zero bytes", start + Bytes{0x21, 0, 0, 0} + frame(30, 20) + trailer, 1, 600, 30},
      {"a frame after the trailer is never read", start + frame(24, 12) + trailer + frame(9000, 9000), 1, 288, 24},
      {"a block the decoder refuses ends the file", start + frame(24, 12) + Bytes{0x00} + frame(9000, 9000), 1, 288,
       24},
      {"cut inside a frame's data", Bytes(twoFrames.begin(), twoFrames.end() - 4), 2, 288 + 65535LL * 65535, 65535},
      {"cut inside a descriptor", start + Bytes{0x2C, 0, 0, 0, 0, 0xFF}, 0, 0, 0},
      {"cut inside the colour table", Bytes(start.begin(), start.end() - 1) + frame(24, 12), 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GifFrames frames = declaredGifFrames(c.gif.data(), c.gif.size());
    EXPECT_EQ(frames.count, c.count);
    EXPECT_EQ(frames.totalPixels, c.pixels);
    EXPECT_EQ(frames.largestSide, c.side);
  }
  EXPECT_EQ(declaredGifFrames(nullptr, 0).totalPixels, 0);
}

TEST(GifFrames, CountsThousandsOfTinyFrames) {
  Bytes gif = start;
  const Bytes tiny = frame(1, 1);
  // Appended in place, because operator+ would copy the whole growing file in each round.
  for (int i = 0; i < 20'000; ++i) gif.insert(gif.end(), tiny.begin(), tiny.end());
  const GifFrames frames = declaredGifFrames(gif.data(), gif.size());
  EXPECT_EQ(frames.count, 20'000);
  EXPECT_EQ(frames.totalPixels, 20'000);
}

}  // namespace
}  // namespace kavrel::ocr
