#include "line_image.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace kavrel::ocr {

namespace {

int knob(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

using Histogram = std::array<long, 256>;

Histogram histogramOf(Pix* gray, const PixelBox& box) {
  Histogram counts{};
  const l_int32 wpl = pixGetWpl(gray);
  const l_uint32* data = pixGetData(gray);
  for (int y = box.top; y < box.bottom; ++y) {
    const l_uint32* line = data + y * wpl;
    for (int x = box.left; x < box.right; ++x) ++counts[GET_DATA_BYTE(line, x)];
  }
  return counts;
}

// The background's grey level: the most common one, each level counted
// with its near neighbours, so that a flat fill wins over anti-aliasing.
int backgroundLevel(const Histogram& counts) {
  int best = 0;
  long bestCount = -1;
  for (int level = 0; level < 256; ++level) {
    long sum = 0;
    for (int d = -2; d <= 2; ++d)
      if (level + d >= 0 && level + d < 256) sum += counts[level + d];
    if (sum > bestCount) best = level, bestCount = sum;
  }
  return best;
}

}  // namespace

LineImage prepareLine(Pix* gray, const PixelBox& box) {
  const int imageWidth = pixGetWidth(gray), imageHeight = pixGetHeight(gray);
  const int h = box.height();
  const int margin = std::max(2, h / 4);
  const PixelBox crop{std::max(0, box.left - margin), std::max(0, box.top - margin),
                      std::min(imageWidth, box.right + margin), std::min(imageHeight, box.bottom + margin)};

  const Histogram counts = histogramOf(gray, box);
  const int background = backgroundLevel(counts);
  const int minInk = knob("KO_INK", 24);
  long dark = 0, light = 0;
  for (int level = 0; level < 256; ++level) {
    if (level < background - minInk) dark += counts[level] * (background - level);
    if (level > background + minInk) light += counts[level] * (level - background);
  }
  const bool lightText = light > dark;
  // The ink's level: a tenth of the way into the ink from its extreme.
  long inkPixels = 0;
  for (int level = 0; level < 256; ++level)
    if (lightText ? level > background + minInk : level < background - minInk) inkPixels += counts[level];
  int ink = lightText ? 255 : 0;
  long seen = 0;
  for (int i = 0; i < 256 && inkPixels > 0; ++i) {
    const int level = lightText ? 255 - i : i;
    seen += counts[level];
    if (seen * 10 >= inkPixels) {
      ink = level;
      break;
    }
  }
  const double span = lightText ? ink - background : background - ink;

  std::array<l_uint8, 256> map{};
  for (int level = 0; level < 256; ++level) {
    const double from = lightText ? ink - level : level - ink;
    const double value = span > 0 ? 255.0 * from / span : 255.0;
    map[level] = static_cast<l_uint8>(std::clamp(std::lround(value), 0L, 255L));
  }
  PixPtr line(pixCreate(crop.width(), crop.height(), 8));
  if (!line) return {};
  const l_int32 swpl = pixGetWpl(gray), dwpl = pixGetWpl(line.get());
  const l_uint32* sdata = pixGetData(gray);
  l_uint32* ddata = pixGetData(line.get());
  for (int y = 0; y < crop.height(); ++y) {
    const l_uint32* s = sdata + (crop.top + y) * swpl;
    l_uint32* d = ddata + y * dwpl;
    for (int x = 0; x < crop.width(); ++x) SET_DATA_BYTE(d, x, map[GET_DATA_BYTE(s, crop.left + x)]);
  }

  if (knob("KO_CLEAN", 1)) {
    // Whatever dark reaches the edge of the crop lies outside the text: the
    // surroundings of a pill, a bubble or an avatar once its fill is white.
    PixPtr dark(pixThresholdToBinary(line.get(), 128));
    if (dark) {
      PixPtr inner(pixRemoveBorderConnComps(dark.get(), 8));
      if (inner) {
        pixXor(dark.get(), dark.get(), inner.get());
        pixSetMasked(line.get(), dark.get(), 255);
      }
    }
  }
  double scale = knob("KO_HEIGHT", 40) / double(std::max(h, 1));
  if (std::abs(scale - 1) <= 0.1) scale = 1;
  if (scale != 1) {
    PixPtr scaled(pixScale(line.get(), static_cast<l_float32>(scale), static_cast<l_float32>(scale)));
    if (scaled) line = std::move(scaled);
  }
  if (knob("KO_BINARY", 0)) {
    PixPtr binary(pixThresholdToBinary(line.get(), 128));
    if (binary) {
      PixPtr clean(pixRemoveBorderConnComps(binary.get(), 8));
      if (clean) line = std::move(clean);
      else line = std::move(binary);
    }
  }
  PixPtr padded(pixAddBorder(line.get(), knob("KO_PAD", 10), pixGetDepth(line.get()) == 1 ? 0 : 255));
  const int textHeight = static_cast<int>(std::lround(h * scale));
  return {padded ? std::move(padded) : std::move(line), textHeight};
}

}  // namespace kavrel::ocr
