// A JPEG's header, read from its bytes: its EXIF orientation, applied to its
// pixels, and how coarsely they were stored.
#include <gtest/gtest.h>
#include <leptonica/allheaders.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "image_file.h"
#include "jpeg_header.h"

namespace kavrel::ocr {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// EXIF data comes in either byte order: 42 is 0x2A, 0x00 when little, 0x00, 0x2A otherwise.
Bytes u16(int v, bool little) {
  return little ? Bytes{std::uint8_t(v), std::uint8_t(v >> 8)} : Bytes{std::uint8_t(v >> 8), std::uint8_t(v)};
}
Bytes u32(std::uint32_t v, bool little) {
  // Both the order of the halves and the order inside each half follow `little`: 8 gives 8, 0, 0,
  // 0 or 0, 0, 0, 8.
  return little ? u16(int(v & 0xFFFF), true) + u16(int(v >> 16), true) : u16(int(v >> 16), false) + u16(int(v & 0xFFFF), false);
}

Bytes segment(std::uint8_t marker, const Bytes& body) {
  // The length counts its own two bytes but not the marker, and is big-endian whatever order an
  // EXIF block inside uses. The 44 bytes of exif() give a length of 46.
  return Bytes{0xFF, marker} + u16(int(body.size() + 2), false) + body;
}

// An EXIF block whose first directory holds an image width, then the
// orientation tag with `type`, `count` and `value`.
Bytes exif(int value, bool little, int type = 3, std::uint32_t count = 1) {
  // The 8 is the directory's offset, counted from the byte order mark and not from "Exif", so the
  // directory begins right behind this header.
  const Bytes header = (little ? Bytes{'I', 'I'} : Bytes{'M', 'M'}) + u16(42, little) + u32(8, little);
  // Stands first so that a reader has to step over a whole 12-byte entry to reach the orientation.
  const Bytes width = u16(0x0100, little) + u16(3, little) + u32(1, little) + u16(640, little) + u16(0, little);
  // A two-byte value fills the front of the four-byte value field in both byte orders, with the
  // zeros behind it. In little-endian order a four-byte 6 has the same bytes, so only the type
  // tells that case apart.
  const Bytes orientation = u16(0x0112, little) + u16(type, little) + u32(count, little) + u16(value, little) + u16(0, little);
  // The directory is its entry count, the two entries and a zero offset that says no other
  // directory follows.
  return Bytes{'E', 'x', 'i', 'f', 0, 0} + header + u16(2, little) + width + orientation + u32(0, little);
}

const Bytes start = {0xFF, 0xD8};
const Bytes jfif = segment(0xE0, {'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0});
const Bytes scan = segment(0xDA, {1, 1, 0, 0, 63, 0}) + Bytes{0x12, 0x34, 0xFF, 0xD9};

// Shortens only: a size beyond the end would pad with zeros instead. Cutting the EXIF file to 30
// bytes ends it 4 bytes before its orientation entry, while the segment still declares its full
// length.
Bytes cut(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

int orientationOf(const Bytes& bytes) { return jpegOrientation(bytes.data(), bytes.size()); }

TEST(JpegOrientation, IsReadFromTheExifBlockInEitherByteOrder) {
  for (const bool little : {true, false})
    for (int value = 1; value <= 8; ++value) {
      SCOPED_TRACE(value);
      EXPECT_EQ(orientationOf(start + jfif + segment(0xE1, exif(value, little)) + scan), value);
    }
}

// Whatever is missing, damaged or out of range has to give 1, the orientation that leaves the
// pixels as stored. The cases mostly carry a plausible 6, so a reader that skipped a check would
// return that instead.
TEST(JpegOrientation, IsAsStoredWhenNothingReadableSaysOtherwise) {
  const struct {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"no EXIF block", start + jfif + scan},
      {"not a JPEG", Bytes{'G', 'I', 'F', '8', '9', 'a'} + exif(6, true)},
      {"a value outside 1 to 8", start + segment(0xE1, exif(9, true)) + scan},
      {"zero", start + segment(0xE1, exif(0, false)) + scan},
      {"a tag of the wrong type", start + segment(0xE1, exif(6, true, 4)) + scan},
      {"a tag with two values", start + segment(0xE1, exif(6, true, 3, 2)) + scan},
      {"the block after the image data", start + scan + segment(0xE1, exif(6, true))},
      {"a block cut short", cut(start + segment(0xE1, exif(6, true)), 30)},
      {"a directory beyond the block", start + segment(0xE1, Bytes{'E', 'x', 'i', 'f', 0, 0, 'I', 'I', 42, 0, 0xFF, 0, 0, 0}) + scan},
      {"an application block that is no EXIF", start + segment(0xE1, Bytes{'h', 't', 't', 'p', 0}) + scan},
      {"nothing", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(orientationOf(c.bytes), 1);
  }
}

// A quantisation table's bytes: its precision and number, then 64 steps.
Bytes table(int number, int step, bool wide = false) {
  Bytes bytes{std::uint8_t((wide ? 0x10 : 0) | number)};
  // Steps alternate between `step` and `step + 1`, 32 of each, so the mean lies at step + 0.5: 34
  // gives 34.5. A reader that took one step for all, or rounded the mean, would miss it. Wide
  // steps are big-endian.
  for (int k = 0; k < 64; ++k) bytes = bytes + (wide ? u16(step + k % 2, false) : Bytes{std::uint8_t(step + k % 2)});
  return bytes;
}

double stepOf(const Bytes& bytes) { return jpegLuminanceStep(bytes.data(), bytes.size()); }

// The table wanted is number 0, wherever it stands: with table 1 ahead of it in the same segment,
// the 65 bytes of table 1 must be stepped over. The case with precision 2 has the full length of
// an eight-bit table, so only its precision can rule it out. Without a usable table the step is 0.
TEST(JpegLuminanceStep, IsTheMeanStepOfTheFirstTable) {
  const struct {
    const char* what;
    Bytes bytes;
    double step;
  } cases[] = {
      {"one table to a segment", start + jfif + segment(0xDB, table(0, 34)) + segment(0xDB, table(1, 60)) + scan, 34.5},
      {"both tables in one segment", start + segment(0xDB, table(1, 60) + table(0, 5)) + scan, 5.5},
      {"sixteen-bit steps", start + segment(0xDB, table(0, 300, true)) + scan, 300.5},
      {"no table", start + jfif + scan, 0},
      {"only the colour table", start + segment(0xDB, table(1, 60)) + scan, 0},
      {"a table cut short", start + segment(0xDB, cut(table(0, 34), 40)) + scan, 0},
      {"a precision no encoder writes", start + segment(0xDB, Bytes{0x20} + cut(table(0, 34), 64)) + scan, 0},
      {"a segment running past the end", cut(start + segment(0xDB, table(0, 34)), 50), 0},
      {"not a JPEG", Bytes{0x89, 'P', 'N', 'G'} + segment(0xDB, table(0, 34)), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_DOUBLE_EQ(stepOf(c.bytes), c.step);
  }
}

// Each orientation as the EXIF standard defines it: which stored pixel is
// seen at (x, y) of the upright image, for a stored image `w` by `h`.
using Source = std::function<std::pair<int, int>(int x, int y, int w, int h)>;

// Sides of 3 and 2 make a missing swap of width and height show. Orientation 6, for one, turns the
// stored rows 1 2 3 and 11 12 13 into 11 1, 12 2 and 13 3, a quarter turn clockwise.
TEST(TurnUpright, ShowsEachOrientationAsTheStandardDefinesIt) {
  const int width = 3, height = 2;
  const struct {
    int orientation;
    bool onItsSide;
    Source source;
  } cases[] = {
      {1, false, [](int x, int y, int, int) { return std::pair{x, y}; }},
      {2, false, [](int x, int y, int w, int) { return std::pair{w - 1 - x, y}; }},
      {3, false, [](int x, int y, int w, int h) { return std::pair{w - 1 - x, h - 1 - y}; }},
      {4, false, [](int x, int y, int, int h) { return std::pair{x, h - 1 - y}; }},
      {5, true, [](int x, int y, int, int) { return std::pair{y, x}; }},
      {6, true, [](int x, int y, int, int h) { return std::pair{y, h - 1 - x}; }},
      {7, true, [](int x, int y, int w, int h) { return std::pair{w - 1 - y, h - 1 - x}; }},
      {8, true, [](int x, int y, int w, int) { return std::pair{w - 1 - y, x}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orientation);
    PixPtr stored(pixCreate(width, height, 8));
    // Each pixel gets a value of its own, none of them 0, so a value found later names the stored
    // pixel it came from.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixSetPixel(stored.get(), x, y, l_uint32(10 * y + x + 1));
    // Ownership moves into the call, so `stored` must not be used after it; the checks below work
    // from the value formula instead.
    const PixPtr upright = turnUpright(std::move(stored), c.orientation);
    ASSERT_TRUE(upright);
    const int uw = c.onItsSide ? height : width, uh = c.onItsSide ? width : height;
    ASSERT_EQ(pixGetWidth(upright.get()), uw);
    ASSERT_EQ(pixGetHeight(upright.get()), uh);
    for (int y = 0; y < uh; ++y)
      for (int x = 0; x < uw; ++x) {
        const auto [sx, sy] = c.source(x, y, width, height);
        // 0 is no stored value, so a read that left it unchanged would fail the comparison.
        l_uint32 value = 0;
        pixGetPixel(upright.get(), x, y, &value);
        EXPECT_EQ(value, l_uint32(10 * sy + sx + 1)) << "at " << x << "," << y;
      }
  }
}

}  // namespace
}  // namespace kavrel::ocr
