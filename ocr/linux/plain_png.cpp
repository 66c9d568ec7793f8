#include "plain_png.h"

#include <leptonica/allheaders.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace kavrel::ocr {

namespace {

constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t maxChunkLength = 0x7FFFFFFF;
enum ColourType : std::uint8_t { grey = 0, rgb = 2, rgba = 6 };

std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

struct Chunk {
  char type[4];
  const std::uint8_t* data;
  std::uint32_t length;
};

struct DecompressorDeleter {
  void operator()(libdeflate_decompressor* d) const { libdeflate_free_decompressor(d); }
};

// The Paeth predictor of a byte from the bytes of the pixel before it, of
// the one above it and of the one above that (zero beyond the image).
std::uint8_t paeth(int left, int up, int upLeft) {
  const int estimate = left + up - upLeft;
  const int toLeft = std::abs(estimate - left), toUp = std::abs(estimate - up), toUpLeft = std::abs(estimate - upLeft);
  if (toLeft <= toUp && toLeft <= toUpLeft) return static_cast<std::uint8_t>(left);
  return static_cast<std::uint8_t>(toUp <= toUpLeft ? up : upLeft);
}

// Undoes the filter of `row` (`length` bytes, `step` per pixel) in place,
// `previous` being the row above as already undone, or null for the first.
bool unfilter(std::uint8_t filter, std::uint8_t* row, const std::uint8_t* previous, std::size_t length,
              std::size_t step) {
  switch (filter) {
    case 0: return true;
    case 1:
      for (std::size_t i = step; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + row[i - step]);
      return true;
    case 2:
      if (previous)
        for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + previous[i]);
      return true;
    case 3:
      for (std::size_t i = 0; i < length; ++i) {
        const int left = i >= step ? row[i - step] : 0, up = previous ? previous[i] : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + ((left + up) >> 1));
      }
      return true;
    case 4:
      for (std::size_t i = 0; i < length; ++i) {
        const int left = i >= step ? row[i - step] : 0, up = previous ? previous[i] : 0;
        const int upLeft = previous && i >= step ? previous[i - step] : 0;
        row[i] = static_cast<std::uint8_t>(row[i] + paeth(left, up, upLeft));
      }
      return true;
    default: return false;
  }
}

}  // namespace

PixPtr decodePlainPng(const std::uint8_t* bytes, std::size_t size) {
  if (bytes == nullptr || size < sizeof signature || std::memcmp(bytes, signature, sizeof signature) != 0)
    return nullptr;
  // The chunks up to the end, each whole and of its sum: the header first,
  // the image data in a run of chunks of their own.
  std::vector<Chunk> chunks;
  std::size_t imageBytes = 0;
  bool ended = false;
  for (std::size_t at = sizeof signature; !ended;) {
    if (size - at < 12) return nullptr;
    const std::uint32_t length = bigEndian(bytes + at);
    if (length > maxChunkLength || size - at - 12 < length) return nullptr;
    Chunk chunk{{}, bytes + at + 8, length};
    std::memcpy(chunk.type, bytes + at + 4, 4);
    const std::uint32_t sum = bigEndian(bytes + at + 8 + length);
    if (libdeflate_crc32(0, bytes + at + 4, length + 4) != sum) return nullptr;
    ended = std::memcmp(chunk.type, "IEND", 4) == 0;
    if (std::memcmp(chunk.type, "IDAT", 4) == 0) {
      if (imageBytes > 0 && std::memcmp(chunks.back().type, "IDAT", 4) != 0) return nullptr;
      imageBytes += length;
    }
    chunks.push_back(chunk);
    at += 12 + std::size_t{length};
  }
  const Chunk& header = chunks.front();
  if (std::memcmp(header.type, "IHDR", 4) != 0 || header.length != 13 || imageBytes == 0) return nullptr;
  const std::uint32_t width = bigEndian(header.data), height = bigEndian(header.data + 4);
  const std::uint8_t depth = header.data[8], colour = header.data[9];
  const bool plain = depth == 8 && (colour == grey || colour == rgb || colour == rgba) && header.data[10] == 0 &&
                     header.data[11] == 0 && header.data[12] == 0;
  if (!plain || width == 0 || height == 0 || width > maxImageSide || height > maxImageSide ||
      std::int64_t{width} * height > maxImagePixels)
    return nullptr;
  l_int32 resolution = 0;
  for (const Chunk& chunk : chunks) {
    // Transparency for one colour: Leptonica has its own ways with it.
    if (std::memcmp(chunk.type, "tRNS", 4) == 0) return nullptr;
    if (std::memcmp(chunk.type, "pHYs", 4) == 0 && chunk.length == 9 && chunk.data[8] == 1)
      resolution = static_cast<l_int32>(static_cast<l_float32>(bigEndian(chunk.data)) / 39.37 + 0.5);
  }

  std::vector<std::uint8_t> compressed;
  compressed.reserve(imageBytes);
  for (const Chunk& chunk : chunks)
    if (std::memcmp(chunk.type, "IDAT", 4) == 0)
      compressed.insert(compressed.end(), chunk.data, chunk.data + chunk.length);
  const std::size_t step = colour == grey ? 1 : colour == rgb ? 3 : 4;
  const std::size_t stride = step * width;
  std::vector<std::uint8_t> raw((stride + 1) * height);
  const std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> inflater(libdeflate_alloc_decompressor());
  if (!inflater || libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), raw.data(),
                                              raw.size(), nullptr) != LIBDEFLATE_SUCCESS)
    return nullptr;
  compressed = {};

  PixPtr pix(pixCreate(static_cast<l_int32>(width), static_cast<l_int32>(height), colour == grey ? 8 : 32));
  if (!pix) return nullptr;
  pixSetInputFormat(pix.get(), IFF_PNG);
  pixSetSpp(pix.get(), static_cast<l_int32>(step));
  pixSetResolution(pix.get(), resolution, resolution);
  l_uint32* data = pixGetData(pix.get());
  const l_int32 wpl = pixGetWpl(pix.get());
  for (std::uint32_t y = 0; y < height; ++y) {
    std::uint8_t* row = raw.data() + y * (stride + 1);
    const std::uint8_t* previous = y > 0 ? row - stride : nullptr;
    if (!unfilter(row[0], row + 1, previous, stride, step)) return nullptr;
    const std::uint8_t* sample = row + 1;
    l_uint32* line = data + std::size_t{y} * wpl;
    if (colour == grey) {
      for (std::uint32_t x = 0; x < width; ++x) SET_DATA_BYTE(line, x, sample[x]);
    } else {
      // Leptonica's reader leaves the alpha byte of an RGB pixel at zero.
      for (std::uint32_t x = 0; x < width; ++x, sample += step)
        line[x] = l_uint32{sample[0]} << L_RED_SHIFT | l_uint32{sample[1]} << L_GREEN_SHIFT |
                  l_uint32{sample[2]} << L_BLUE_SHIFT | l_uint32{step == 4 ? sample[3] : std::uint8_t{0}};
    }
  }
  return pix;
}

}  // namespace kavrel::ocr
