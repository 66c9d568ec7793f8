#include "broken_outlines.h"

#include <algorithm>
#include <functional>

namespace kavrel::ocr {

namespace {

// A piece of an outline is at most this many pixels thick (an edge of one
// pixel, blurred) and stands this many pixels from its frame at most.
constexpr int maxStroke = 4;
constexpr int reach = 3;
// A frame holds letters: it is at least this many pixels high and wide.
constexpr int minFrameSize = 12;
// A piece runs along at least this share of its frame's edge; a speck or
// a short dash beside a letter does not.
constexpr double minEdgeShare = 0.4;
// What is left of a frame keeps edges of its own, straight along this share
// of their length at least, next to where a piece broke off: the sides of a
// key whose top came away, its top or bottom where a side did. A word that
// a chip's outline runs under has none.
constexpr double straightShare = 0.75;

// Marks sorted by one of their edges, to find those whose edge lies within
// a few pixels of a given place without looking at every mark.
class EdgeIndex {
 public:
  EdgeIndex(const std::vector<PixelBox>& marks, const std::vector<int>& frames, int PixelBox::*edge)
      : marks_(marks), edge_(edge), sorted_(frames) {
    std::sort(sorted_.begin(), sorted_.end(), [&](int a, int b) { return marks_[a].*edge_ < marks_[b].*edge_; });
  }

  // Calls `visit` with each frame whose edge lies from `from` to `to`.
  void within(int from, int to, const std::function<bool(int)>& visit) const {
    auto it = std::lower_bound(sorted_.begin(), sorted_.end(), from,
                               [&](int mark, int value) { return marks_[mark].*edge_ < value; });
    for (; it != sorted_.end() && marks_[*it].*edge_ <= to; ++it)
      if (visit(*it)) return;
  }

 private:
  const std::vector<PixelBox>& marks_;
  int PixelBox::*edge_;
  std::vector<int> sorted_;
};

bool spans(int from, int to, int pieceFrom, int pieceTo) { return pieceFrom >= from - reach && pieceTo <= to + reach; }

// Whether the outermost column of `box` (or row, unless `columns`) at its
// start or its end, or the one next to it (a rounded corner's straight part
// may begin a pixel in), is inked along most of the box.
bool straightEdge(const InkCount& ink, const PixelBox& box, bool columns, bool atStart) {
  const int length = columns ? box.height() : box.width();
  for (int step = 0; step < 2; ++step) {
    PixelBox line = box;
    if (columns) {
      line.left = atStart ? box.left + step : box.right - 1 - step;
      line.right = line.left + 1;
    } else {
      line.top = atStart ? box.top + step : box.bottom - 1 - step;
      line.bottom = line.top + 1;
    }
    if (static_cast<double>(ink(line)) >= straightShare * length) return true;
  }
  return false;
}

// Whether `frame` keeps the sides a top or bottom piece broke from.
bool keepsSides(const InkCount& ink, const PixelBox& frame) {
  return straightEdge(ink, frame, true, true) && straightEdge(ink, frame, true, false);
}

// Whether `frame` keeps a top or a bottom a side piece broke from.
bool keepsTopOrBottom(const InkCount& ink, const PixelBox& frame) {
  return straightEdge(ink, frame, false, true) || straightEdge(ink, frame, false, false);
}

}  // namespace

std::vector<PixelBox> joinBrokenOutlines(std::vector<PixelBox> marks, const InkCount& ink) {
  std::vector<int> frames;
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (marks[i].height() >= minFrameSize && marks[i].width() >= minFrameSize) frames.push_back(static_cast<int>(i));
  if (frames.empty()) return marks;
  const EdgeIndex byTop(marks, frames, &PixelBox::top), byBottom(marks, frames, &PixelBox::bottom),
      byLeft(marks, frames, &PixelBox::left), byRight(marks, frames, &PixelBox::right);

  // Each piece joins the first frame it runs along; the frames' boxes grow
  // only after all pieces found theirs, so that the search sees them whole.
  std::vector<int> joinedTo(marks.size(), -1);
  for (std::size_t i = 0; i < marks.size(); ++i) {
    const PixelBox& piece = marks[i];
    const int w = piece.width(), h = piece.height();
    int host = -1;
    const auto take = [&](int frame) {
      if (frame == static_cast<int>(i)) return false;
      host = frame;
      return true;
    };
    if (h <= maxStroke && w >= 2 * h) {
      const auto along = [&](int frame) {
        const PixelBox& f = marks[frame];
        return spans(f.left, f.right, piece.left, piece.right) && w >= minEdgeShare * f.width() &&
               keepsSides(ink, f) && take(frame);
      };
      // Above the frame, or below it, reaching into it by a blurred pixel
      // or two at most.
      byTop.within(piece.top + 1, piece.bottom + reach, along);
      if (host < 0) byBottom.within(piece.top - reach, piece.bottom - 1, along);
    } else if (w <= maxStroke && h >= 2 * w) {
      const auto along = [&](int frame) {
        const PixelBox& f = marks[frame];
        return spans(f.top, f.bottom, piece.top, piece.bottom) && h >= minEdgeShare * f.height() &&
               keepsTopOrBottom(ink, f) && take(frame);
      };
      byLeft.within(piece.left + 1, piece.right + reach, along);
      if (host < 0) byRight.within(piece.left - reach, piece.right - 1, along);
    }
    joinedTo[i] = host;
  }

  // A piece is thin and a frame is not, so no frame is also a piece.
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (joinedTo[i] >= 0) marks[joinedTo[i]] = unite(marks[joinedTo[i]], marks[i]);
  std::vector<PixelBox> joined;
  joined.reserve(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (joinedTo[i] < 0) joined.push_back(marks[i]);
  return joined;
}

}  // namespace kavrel::ocr
