// The size of a filled triangle that stands alone on its line: the arrow
// of a drop-down at the far end of its field, or a vote's arrow.
#pragma once

#include <vector>

#include "monospace_rows.h"

namespace kavrel::ocr {

// `lines` with each large filled triangle ("▼", "▲") that is a line of its
// own made small ("▾", "▴") where its ink is no higher than a drop-down's
// arrow beside the page's text: about one and a half x-heights of most of
// the page's lines. A vote's arrow stands higher. On its own line nothing
// else tells the two apart.
std::vector<ReadLine> sizeLoneTriangles(std::vector<ReadLine> lines);

}  // namespace kavrel::ocr
