#include "text_detection.h"

#include <leptonica/allheaders.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "image_file.h"

namespace kavrel::ocr {

namespace {

struct BoxDeleter {
  void operator()(Box* box) const { boxDestroy(&box); }
};

struct BoxaDeleter {
  void operator()(Boxa* boxa) const { boxaDestroy(&boxa); }
};

int knob(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
}

// A long mark that looks the same in nearly every column is a bar: a rule,
// a progress track, the edge of a panel. Words vary from column to column,
// and no word without ascenders runs to fifteen times its height.
bool isBar(Pix* edges, const PixelBox& mark) {
  const int w = mark.width(), h = mark.height();
  if (w < 15 * h) return false;
  const l_int32 wpl = pixGetWpl(edges);
  const l_uint32* data = pixGetData(edges);
  std::vector<int> counts(w, 0);
  for (int y = mark.top; y < mark.bottom; ++y) {
    const l_uint32* line = data + y * wpl;
    for (int x = 0; x < w; ++x) counts[x] += GET_DATA_BIT(line, mark.left + x);
  }
  std::vector<int> sorted = counts;
  std::nth_element(sorted.begin(), sorted.begin() + w / 2, sorted.end());
  const int median = sorted[w / 2];
  const auto alike = std::count_if(counts.begin(), counts.end(), [&](int c) { return std::abs(c - median) <= 1; });
  return alike * 10 >= w * 9;
}

}  // namespace

std::vector<PixelBox> detectTextLines(Pix* gray) {
  // Text, light or dark, on any background, is where the grey level changes
  // sharply between neighbouring pixels.
  PixPtr dilated(pixDilateGray3(gray, 3, 3));
  PixPtr eroded(pixErodeGray3(gray, 3, 3));
  if (!dilated || !eroded) return {};
  PixPtr contrast(pixSubtractGray(nullptr, dilated.get(), eroded.get()));
  dilated.reset();
  eroded.reset();
  if (!contrast) return {};
  PixPtr edges(pixThresholdToBinary(contrast.get(), knob("KO_EDGE", 24)));
  if (!edges) return {};
  pixInvert(edges.get(), edges.get());
  if (const char* e = std::getenv("KO_EDGES")) pixWrite(e, edges.get(), IFF_PNG);
  const std::unique_ptr<Boxa, BoxaDeleter> boxes(pixConnCompBB(edges.get(), 8));
  if (!boxes) return {};
  std::vector<PixelBox> marks;
  const l_int32 count = boxaGetCount(boxes.get());
  marks.reserve(count);
  for (l_int32 i = 0; i < count; ++i) {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h);
    const PixelBox mark{x, y, x + w, y + h};
    if (!isBar(edges.get(), mark)) {
      marks.push_back(mark);
      continue;
    }
    // Gone from the marks, and from the ink that tells frames from words.
    const std::unique_ptr<Box, BoxDeleter> rect(boxCreate(x, y, w, h));
    if (rect) pixClearInRect(edges.get(), rect.get());
  }
  if (const char* dump = std::getenv("KO_MARKS")) {
    FILE* f = fopen(dump, "w");
    for (const PixelBox& m : marks) fprintf(f, "%d %d %d %d\n", m.left, m.top, m.right, m.bottom);
    fclose(f);
  }
  LineFinderLimits limits;
  limits.itemGap = knob("KO_GAP", 100) / 100.0;
  Pix* mask = edges.get();
  const auto ink = [mask](const PixelBox& box) -> long {
    l_int32 pixels = 0;
    const std::unique_ptr<Box, BoxDeleter> rect(boxCreate(box.left, box.top, box.width(), box.height()));
    return rect && pixCountPixelsInRect(mask, rect.get(), &pixels, nullptr) == 0 ? pixels : 0;
  };
  return findTextLines(marks, ink, limits);
}

}  // namespace kavrel::ocr
