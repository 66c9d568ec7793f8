#include "grey_neighbourhoods.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace kavrel::ocr {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Leptonica keeps each group of four pixels of an 8-bit image in a word,
// the first in its most significant byte.
void unpackRow(const l_uint32* words, l_int32 wpl, std::uint8_t* row) {
  for (l_int32 i = 0; i < wpl; ++i) {
    const std::uint32_t word = __builtin_bswap32(words[i]);
    std::memcpy(row + 4 * std::size_t(i), &word, 4);
  }
}

void packRow(const std::uint8_t* row, l_int32 wpl, l_uint32* words) {
  for (l_int32 i = 0; i < wpl; ++i) {
    std::uint32_t word = 0;
    std::memcpy(&word, row + 4 * std::size_t(i), 4);
    words[i] = __builtin_bswap32(word);
  }
}

struct Brighter {
  std::uint8_t operator()(std::uint8_t a, std::uint8_t b) const { return std::max(a, b); }
};
struct Darker {
  std::uint8_t operator()(std::uint8_t a, std::uint8_t b) const { return std::min(a, b); }
};

// `to` as the extreme by `pick` of `from` and `count` rows after it, each
// `stride` bytes on: the square's extreme down each column.
template <typename Pick>
void down(const std::uint8_t* from, int count, std::size_t stride, std::size_t width, std::uint8_t* to, Pick pick) {
  std::copy(from, from + width, to);
  for (int k = 1; k < count; ++k) {
    const std::uint8_t* other = from + k * stride;
    for (std::size_t x = 0; x < width; ++x) to[x] = pick(to[x], other[x]);
  }
}

// `to` as the extreme by `pick` of `from` within `radius` pixels either
// side, cut off at the row's ends.
template <typename Pick>
void across(const std::uint8_t* from, int radius, std::size_t width, std::uint8_t* to, Pick pick) {
  std::copy(from, from + width, to);
  for (std::size_t d = 1; d <= std::size_t(radius) && d < width; ++d) {
    for (std::size_t x = d; x < width; ++x) to[x] = pick(to[x], from[x - d]);
    for (std::size_t x = 0; x + d < width; ++x) to[x] = pick(to[x], from[x + d]);
  }
}

// Goes down `gray` row by row, with the image's rows within `radius` of
// the current one unpacked (the square cut off at the top and the bottom),
// and calls `each(y, first, count, stride)` with them: `count` rows from
// `first`, `stride` bytes apart, wide enough for whole words.
template <typename Each>
bool eachSquare(Pix* gray, int radius, Each each) {
  if (gray == nullptr || pixGetDepth(gray) != 8 || pixGetColormap(gray) != nullptr) return false;
  const l_int32 height = pixGetHeight(gray), wpl = pixGetWpl(gray);
  const l_uint32* data = pixGetData(gray);
  const std::size_t stride = 4 * std::size_t(wpl);
  // Unpacked rows, the image's row y at y - top: rows drop off the top as
  // the square moves down.
  Bytes rows(stride * (2 * radius + 1));
  int top = 0, count = 0;
  for (l_int32 y = 0; y < height; ++y) {
    const int first = std::max(0, y - radius), last = std::min(height - 1, y + radius);
    if (first > top) {
      std::memmove(rows.data(), rows.data() + (first - top) * stride, (count - (first - top)) * stride);
      count -= first - top;
      top = first;
    }
    for (; top + count <= last; ++count)
      unpackRow(data + std::size_t(top + count) * wpl, wpl, rows.data() + count * stride);
    each(y, rows.data(), count, stride);
  }
  return true;
}

}  // namespace

PixPtr localContrast(Pix* gray) {
  if (gray == nullptr) return nullptr;
  PixPtr contrast(pixCreate(pixGetWidth(gray), pixGetHeight(gray), 8));
  if (!contrast) return nullptr;
  const std::size_t width = pixGetWidth(gray);
  const l_int32 wpl = pixGetWpl(contrast.get());
  l_uint32* out = pixGetData(contrast.get());
  Bytes column(4 * std::size_t(wpl)), brightest(column.size(), 0), darkest(column.size(), 0);
  const bool made = eachSquare(gray, 1, [&](l_int32 y, const std::uint8_t* rows, int count, std::size_t stride) {
    down(rows, count, stride, width, column.data(), Brighter{});
    across(column.data(), 1, width, brightest.data(), Brighter{});
    down(rows, count, stride, width, column.data(), Darker{});
    across(column.data(), 1, width, darkest.data(), Darker{});
    for (std::size_t x = 0; x < width; ++x) brightest[x] -= darkest[x];
    packRow(brightest.data(), wpl, out + std::size_t(y) * wpl);
  });
  return made ? std::move(contrast) : nullptr;
}

PixPtr localMaximum(Pix* gray, int size) {
  if (gray == nullptr || size < 1 || size % 2 == 0) return nullptr;
  PixPtr maximum(pixCreate(pixGetWidth(gray), pixGetHeight(gray), 8));
  if (!maximum) return nullptr;
  const std::size_t width = pixGetWidth(gray);
  const l_int32 wpl = pixGetWpl(maximum.get());
  l_uint32* out = pixGetData(maximum.get());
  Bytes column(4 * std::size_t(wpl)), brightest(column.size(), 0);
  const bool made = eachSquare(gray, size / 2, [&](l_int32 y, const std::uint8_t* rows, int count, std::size_t stride) {
    down(rows, count, stride, width, column.data(), Brighter{});
    across(column.data(), size / 2, width, brightest.data(), Brighter{});
    packRow(brightest.data(), wpl, out + std::size_t(y) * wpl);
  });
  return made ? std::move(maximum) : nullptr;
}

}  // namespace kavrel::ocr
