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

// The top and bottom pieces of a frame that the codec broke wholly into
// pieces overlap along this share of the longer one at least.
constexpr double minPiecedOverlap = 0.75;
// A rounded corner takes at most this share of its frame's height.
constexpr int cornerShare = 4;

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

bool horizontalPiece(const PixelBox& box) { return box.height() <= maxStroke && box.width() >= 2 * box.height(); }
bool verticalPiece(const PixelBox& box) { return box.width() <= maxStroke && box.height() >= 2 * box.width(); }

// `marks` with each outline that broke wholly into pieces (no piece a frame
// of its own to join) put together again: a top and a bottom piece, one
// over the other and as wide, room for a line of text between them, with a
// side piece that reaches from one to the other at either end and no
// further. Two rules with nothing joining them stay apart, and so do the
// bars of an equals sign beside a tall letter.
std::vector<PixelBox> assemblePiecedOutlines(std::vector<PixelBox> marks) {
  std::vector<int> across, down;
  for (std::size_t i = 0; i < marks.size(); ++i) {
    if (horizontalPiece(marks[i])) across.push_back(static_cast<int>(i));
    else if (verticalPiece(marks[i])) down.push_back(static_cast<int>(i));
  }
  std::sort(across.begin(), across.end(), [&](int a, int b) { return marks[a].top < marks[b].top; });
  std::vector<bool> used(marks.size(), false);
  std::vector<PixelBox> assembled;
  for (std::size_t a = 0; a < across.size(); ++a) {
    const PixelBox& top = marks[across[a]];
    for (std::size_t b = a + 1; b < across.size() && marks[across[b]].top <= top.top + maxPiecedFrameHeight; ++b) {
      const PixelBox& bottom = marks[across[b]];
      if (used[across[a]] || used[across[b]] || !outlineTopAndBottom(top, bottom)) continue;
      const int left = std::min(top.left, bottom.left), right = std::max(top.right, bottom.right);
      for (const int side : down) {
        const PixelBox& s = marks[side];
        const bool atAnEnd = std::abs(s.left - left) <= reach || std::abs(s.right - right) <= reach;
        const bool between = s.top >= top.top - reach && s.top <= top.bottom + reach &&
                             s.bottom <= bottom.bottom + reach && s.bottom >= bottom.top - reach;
        if (used[side] || !atAnEnd || !between) continue;
        assembled.push_back(unite(unite(top, bottom), s));
        used[across[a]] = used[across[b]] = used[side] = true;
        break;
      }
      if (used[across[a]]) continue;
      // A rounded outline whose corners the codec wore away leaves its
      // sides standing a corner's width beyond the ends of its top and
      // bottom, and short of them: with both sides there, it is one all
      // the same.
      const int corner = std::max(reach, (bottom.bottom - top.top) / cornerShare);
      const auto sideAt = [&](int end, int PixelBox::*edge, int outward) {
        for (const int side : down) {
          const PixelBox& s = marks[side];
          const int beyond = outward * (s.*edge - end);
          if (!used[side] && beyond >= -reach && beyond <= corner && s.top >= top.top - reach &&
              s.top <= top.bottom + corner && s.bottom <= bottom.bottom + reach && s.bottom >= bottom.top - corner)
            return side;
        }
        return -1;
      };
      const int leftSide = sideAt(left, &PixelBox::left, -1), rightSide = sideAt(right, &PixelBox::right, 1);
      if (leftSide < 0 || rightSide < 0) continue;
      assembled.push_back(unite(unite(unite(top, bottom), marks[leftSide]), marks[rightSide]));
      used[across[a]] = used[across[b]] = used[leftSide] = used[rightSide] = true;
    }
  }
  if (assembled.empty()) return marks;
  std::vector<PixelBox> out;
  out.reserve(marks.size());
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (!used[i]) out.push_back(marks[i]);
  out.insert(out.end(), assembled.begin(), assembled.end());
  return out;
}

}  // namespace

bool outlineTopAndBottom(const PixelBox& top, const PixelBox& bottom) {
  const int overlap = std::min(top.right, bottom.right) - std::max(top.left, bottom.left);
  return bottom.top - top.bottom >= minFrameSize - maxStroke && bottom.top - top.top <= maxPiecedFrameHeight &&
         overlap >= minPiecedOverlap * std::max(top.width(), bottom.width());
}

std::vector<PixelBox> joinBrokenOutlines(std::vector<PixelBox> found, const InkCount& ink) {
  std::vector<PixelBox> marks = assemblePiecedOutlines(std::move(found));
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
    if (horizontalPiece(piece)) {
      const auto along = [&](int frame) {
        const PixelBox& f = marks[frame];
        return spans(f.left, f.right, piece.left, piece.right) && w >= minEdgeShare * f.width() &&
               keepsSides(ink, f) && take(frame);
      };
      // Above the frame, or below it, reaching into it by a blurred pixel
      // or two at most.
      byTop.within(piece.top + 1, piece.bottom + reach, along);
      if (host < 0) byBottom.within(piece.top - reach, piece.bottom - 1, along);
    } else if (verticalPiece(piece)) {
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
