// The filled triangles of interfaces (a vote's arrows, a column's sort
// order, a rise or a fall beside a figure), which the engine reads as the
// letters of their outline: "A" for one pointing up, "V" for one pointing
// down.
#pragma once

#include "ink.h"

namespace kavrel::ocr {

enum class TrianglePoint { none, up, down };

// Which way the ink within the columns `left` to `right` and the rows `top`
// to `bottom` (the last of each excluded) points, if it is a filled
// triangle: solid across every row (but its outermost, which a JPEG's blur
// may leave in specks), with no counter and no legs apart, narrowing
// steadily from its base to its apex.
TrianglePoint solidTriangle(int left, int top, int right, int bottom, const IsInk& ink);

}  // namespace kavrel::ocr
