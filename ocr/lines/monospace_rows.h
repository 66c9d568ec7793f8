// Rows of monospaced text (a terminal, a code editor) held together.
#pragma once

#include <string>
#include <vector>

#include "line_finder.h"

namespace kavrel::ocr {

// One text line as read: its ink, its text, the pitch of its characters in
// image pixels (zero unless they stand at a fixed pitch), and its baseline
// and x-height in image pixels (zero height when unknown).
struct ReadLine {
  PixelBox ink;
  std::string text;
  double pitch = 0;
  double baseline = 0, xHeight = 0;
};

// `lines` with neighbouring items of one row of monospaced text joined
// into one line: the columns a terminal aligns with runs of spaces ("Passed
// 0.01 sec" after a test's name, a file name after "modified:") are one line
// of text, where the same gap between the items of a table or a menu in a
// proportional font separates them. Items join when both show the same
// pitch, hold letters, sit on one baseline, and stand at most a few
// characters apart. The order of the lines is kept; a joined line takes the
// place of its first item.
std::vector<ReadLine> joinMonospacedItems(std::vector<ReadLine> lines);

}  // namespace kavrel::ocr
