/*
 * Decides whether covers hide a rectangle completely by cutting them out of it one after another
 * and seeing whether anything remains. Each cut finds the overlap with clipTo and keeps the bands
 * around it, so the remaining pieces never overlap.
 */
#include "uncovered_area.h"

#include <algorithm>

namespace kavrel::window {

namespace {

bool empty(const PixelRect& r) { return r.width <= 0 || r.height <= 0; }

// The parts of `piece` outside `cover`: at most four bands.
void subtract(const PixelRect& piece, const PixelRect& cover, std::vector<PixelRect>& out) {
  const PixelRect overlap = clipTo(piece, cover);
  if (empty(overlap)) {
    out.push_back(piece);
    return;
  }
  const std::int64_t pieceBottom = piece.y + piece.height, overlapBottom = overlap.y + overlap.height;
  // Above and below take the full width, left and right only the overlap's height. A 10x10 piece
  // at 0,0 under a 4x4 cover at 3,3 leaves 10x3, 10x3, 3x4 and 3x4: 84 pixels, which is 100 less
  // 16.
  const PixelRect bands[] = {
      {piece.x, piece.y, piece.width, overlap.y - piece.y},                   // above
      {piece.x, overlapBottom, piece.width, pieceBottom - overlapBottom},     // below
      {piece.x, overlap.y, overlap.x - piece.x, overlap.height},              // left
      {overlap.x + overlap.width, overlap.y, piece.x + piece.width - overlap.x - overlap.width, overlap.height},
  };
  for (const PixelRect& band : bands)
    if (!empty(band)) out.push_back(band);
}

}  // namespace

PixelRect clipTo(const PixelRect& rect, const PixelRect& bounds) {
  const std::int64_t left = std::max(rect.x, bounds.x), top = std::max(rect.y, bounds.y);
  const std::int64_t right = std::min(rect.x + rect.width, bounds.x + bounds.width);
  const std::int64_t bottom = std::min(rect.y + rect.height, bounds.y + bounds.height);
  return {left, top, std::max<std::int64_t>(0, right - left), std::max<std::int64_t>(0, bottom - top)};
}

bool partUncovered(const PixelRect& target, const std::vector<PixelRect>& covers) {
  if (empty(target)) return false;
  std::vector<PixelRect> left{target}, next;
  for (const PixelRect& cover : covers) {
    next.clear();
    for (const PixelRect& piece : left) subtract(piece, cover, next);
    // Swapping keeps both buffers' storage for the next cover.
    left.swap(next);
    if (left.empty()) return false;
  }
  return true;
}

}  // namespace kavrel::window
