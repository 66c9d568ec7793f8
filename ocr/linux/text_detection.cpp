#include "text_detection.h"

#include <leptonica/allheaders.h>

#include <cstdio>
#include <cstdlib>

#include "image_file.h"

namespace kavrel::ocr {

namespace {

struct BoxaDeleter {
  void operator()(Boxa* boxa) const { boxaDestroy(&boxa); }
};

int knob(const char* name, int fallback) {
  const char* v = std::getenv(name);
  return v ? std::atoi(v) : fallback;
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
  const std::unique_ptr<Boxa, BoxaDeleter> boxes(pixConnCompBB(edges.get(), 8));
  if (!boxes) return {};
  std::vector<PixelBox> marks;
  const l_int32 count = boxaGetCount(boxes.get());
  marks.reserve(count);
  for (l_int32 i = 0; i < count; ++i) {
    l_int32 x = 0, y = 0, w = 0, h = 0;
    boxaGetBoxGeometry(boxes.get(), i, &x, &y, &w, &h);
    marks.push_back({x, y, x + w, y + h});
  }
  if (const char* dump = std::getenv("KO_MARKS")) {
    FILE* f = fopen(dump, "w");
    for (const PixelBox& m : marks) fprintf(f, "%d %d %d %d\n", m.left, m.top, m.right, m.bottom);
    fclose(f);
  }
  LineFinderLimits limits;
  limits.itemGap = knob("KO_GAP", 100) / 100.0;
  return findTextLines(marks, limits);
}

}  // namespace kavrel::ocr
