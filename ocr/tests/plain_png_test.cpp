// PNG files decoded in one piece give the very pixels Leptonica's reader
// gives; any file it cannot vouch for is left to that reader.
#include "plain_png.h"

#include <gtest/gtest.h>
#include <leptonica/allheaders.h>
#include <libdeflate.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace kavrel::ocr {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putBigEndian(Bytes& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void putChunk(Bytes& out, const char* type, const Bytes& data) {
  putBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  putBigEndian(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

struct PngLayout {
  std::uint32_t width = 61, height = 20;
  std::uint8_t depth = 8, colour = 2, interlace = 0;
  int channels = 3;
  bool transparentColour = false;  // a tRNS chunk
  int idatParts = 1;               // the image data split over this many chunks
  std::uint32_t pixelsPerMetre = 0;
};

// A PNG of random samples whose rows take the five filters in turn, so
// that every filter is undone against rows that used every other.
Bytes makePng(const PngLayout& layout) {
  std::mt19937 random(7);
  const std::size_t stride = static_cast<std::size_t>(layout.width) * layout.channels * layout.depth / 8;
  Bytes raw;
  for (std::uint32_t y = 0; y < layout.height; ++y) {
    raw.push_back(static_cast<std::uint8_t>(y % 5));
    for (std::size_t i = 0; i < stride; ++i) raw.push_back(static_cast<std::uint8_t>(random()));
  }
  libdeflate_compressor* compressor = libdeflate_alloc_compressor(6);
  Bytes compressed(libdeflate_zlib_compress_bound(compressor, raw.size()));
  compressed.resize(libdeflate_zlib_compress(compressor, raw.data(), raw.size(), compressed.data(), compressed.size()));
  libdeflate_free_compressor(compressor);

  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  putBigEndian(header, layout.width);
  putBigEndian(header, layout.height);
  header.insert(header.end(), {layout.depth, layout.colour, 0, 0, layout.interlace});
  putChunk(png, "IHDR", header);
  if (layout.pixelsPerMetre) {
    Bytes physical;
    putBigEndian(physical, layout.pixelsPerMetre);
    putBigEndian(physical, layout.pixelsPerMetre);
    physical.push_back(1);
    putChunk(png, "pHYs", physical);
  }
  if (layout.transparentColour) putChunk(png, "tRNS", Bytes(layout.colour == 0 ? 2 : 6, 0));
  const std::size_t part = compressed.size() / layout.idatParts + 1;
  for (std::size_t at = 0; at < compressed.size(); at += part)
    putChunk(png, "IDAT", Bytes(compressed.begin() + at, compressed.begin() + std::min(compressed.size(), at + part)));
  putChunk(png, "IEND", {});
  return png;
}

void expectSameAsLeptonica(const Bytes& png) {
  const PixPtr mine = decodePlainPng(png.data(), png.size());
  const PixPtr theirs(pixReadMem(png.data(), png.size()));
  ASSERT_TRUE(mine);
  ASSERT_TRUE(theirs);
  EXPECT_EQ(pixGetDepth(mine.get()), pixGetDepth(theirs.get()));
  EXPECT_EQ(pixGetSpp(mine.get()), pixGetSpp(theirs.get()));
  EXPECT_EQ(pixGetXRes(mine.get()), pixGetXRes(theirs.get()));
  EXPECT_EQ(pixGetInputFormat(mine.get()), IFF_PNG);
  ASSERT_EQ(pixGetWpl(mine.get()), pixGetWpl(theirs.get()));
  const l_uint32* a = pixGetData(mine.get());
  const l_uint32* b = pixGetData(theirs.get());
  const std::size_t words = std::size_t(pixGetWpl(mine.get())) * pixGetHeight(mine.get());
  EXPECT_EQ(Bytes(reinterpret_cast<const std::uint8_t*>(a), reinterpret_cast<const std::uint8_t*>(a + words)),
            Bytes(reinterpret_cast<const std::uint8_t*>(b), reinterpret_cast<const std::uint8_t*>(b + words)));
}

TEST(PlainPng, DecodesGreyRgbAndRgbaAsLeptonicaDoes) {
  const struct {
    const char* name;
    PngLayout layout;
  } cases[] = {
      {"grey", {61, 20, 8, 0, 0, 1}},
      {"rgb", {61, 20, 8, 2, 0, 3}},
      {"rgba", {61, 20, 8, 6, 0, 4}},
      {"one column", {1, 12, 8, 2, 0, 3}},
      {"data over many chunks, a resolution", {40, 9, 8, 6, 0, 4, false, 7, 3780}},
  };
  setMsgSeverity(L_SEVERITY_NONE);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectSameAsLeptonica(makePng(c.layout));
  }
}

TEST(PlainPng, LeavesOtherFilesToLeptonica) {
  const struct {
    const char* name;
    PngLayout layout;
  } others[] = {
      {"palette", {23, 11, 8, 3, 0, 1}},
      {"16 bits", {23, 11, 16, 2, 0, 3}},
      {"1 bit grey", {23, 11, 1, 0, 0, 1}},
      {"grey and alpha", {23, 11, 8, 4, 0, 2}},
      {"interlaced", {23, 11, 8, 2, 1, 3}},
      {"one transparent colour", {23, 11, 8, 2, 0, 3, true}},
  };
  for (const auto& c : others) {
    SCOPED_TRACE(c.name);
    const Bytes png = makePng(c.layout);
    EXPECT_FALSE(decodePlainPng(png.data(), png.size()));
  }
}

TEST(PlainPng, RefusesDamagedFiles) {
  const Bytes whole = makePng({});
  ASSERT_TRUE(decodePlainPng(whole.data(), whole.size()));
  // The header starts at byte 8: its type, then its data.
  Bytes badSum = whole;
  badSum[8 + 4 + 4 + 13] ^= 1;  // the header's sum
  Bytes badData = whole;
  badData[badData.size() - 12 - 6] ^= 0xFF;  // in the image data, sum mended
  const std::size_t idat = std::string(whole.begin(), whole.end()).find("IDAT");
  const std::uint32_t length = std::uint32_t{whole[idat - 4]} << 24 | whole[idat - 3] << 16 | whole[idat - 2] << 8 |
                               whole[idat - 1];
  badData.resize(idat + 4 + length);
  putBigEndian(badData, libdeflate_crc32(0, badData.data() + idat, 4 + length));
  putChunk(badData, "IEND", {});
  const Bytes truncated(whole.begin(), whole.end() - 20);
  const Bytes noEnd(whole.begin(), whole.end() - 12);
  Bytes tooLong = whole;
  tooLong[idat - 4] = 0x7F;  // the image data's length past the file's end
  for (const Bytes* damaged : std::initializer_list<const Bytes*>{&badSum, &badData, &truncated, &noEnd, &tooLong}) {
    EXPECT_FALSE(decodePlainPng(damaged->data(), damaged->size()));
  }
  EXPECT_FALSE(decodePlainPng(whole.data(), 7));
}

}  // namespace
}  // namespace kavrel::ocr
