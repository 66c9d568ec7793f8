// Items of one row set about a letter apart read as one line: a title and
// the tag right after it, the initials of an avatar and the name beside
// them. The line finder keeps such items apart, as each has a background
// of its own and is read on its own; their texts are joined once read.
#pragma once

#include <vector>

#include "monospace_rows.h"

namespace kavrel::ocr {

// `lines` with every item joined to the one right after it on its row when
// the two stand closer than about an em of the larger text (or of the
// largest that the line has taken in before them; two cells of one
// monospaced font; the widest gap the line has taken in) and have their
// middles at one height. The order of the lines is kept; a joined line
// takes the place of its first item.
std::vector<ReadLine> joinCloseItems(std::vector<ReadLine> lines);

}  // namespace kavrel::ocr
