// The outline of a key, a tag or a button that a JPEG broke into pieces.
#pragma once

#include <vector>

#include "line_finder.h"

namespace kavrel::ocr {

// A frame that a JPEG's codec broke wholly into pieces is at most this
// many pixels high (a key or a button at twice a screen's scale).
inline constexpr int maxPiecedFrameHeight = 80;

// Whether the thin flat marks `top` and `bottom` may be the top and the
// bottom of one outline around a line of text: `bottom` lies below `top`,
// no further down than such a frame is high, with room for a line of text
// between them, and the two overlap along most of the longer.
bool outlineTopAndBottom(const PixelBox& top, const PixelBox& bottom);

// `marks` with the pieces of broken outlines joined to the frames they
// broke from. A faint outline comes through a JPEG's codec in pieces: its
// top edge apart from the rest, a side on its own. Apart, the frame is open
// and no longer holds its text, and the pieces bridge the gap between two
// keys of a shortcut. A piece is a stroke a few pixels thick that runs along
// the top or bottom of a mark at least two letters high, or along its side,
// a few pixels from it, over a good part of that edge, where the frame
// keeps straight edges of its own next to the break (`ink` tells). An
// outline broken wholly into pieces (a top, a bottom and a side reaching
// from one to the other) is put together first. The order of the other
// marks is kept.
std::vector<PixelBox> joinBrokenOutlines(std::vector<PixelBox> marks, const InkCount& ink);

}  // namespace kavrel::ocr
