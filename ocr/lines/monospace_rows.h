// Rows of monospaced text (a terminal, a code editor) held together.
#pragma once

#include <string>
#include <vector>

#include "line_finder.h"

namespace kavrel::ocr {

// One text line as read: its ink, its text, the pitch of its characters in
// image pixels when enough of them tell that they stand at a fixed pitch
// (zero otherwise), the pitch that however few of them show (zero when they
// stand unevenly or the line is one character), and its baseline and
// x-height in image pixels (zero height when unknown).
struct ReadLine {
  PixelBox ink;
  std::string text;
  double pitch = 0;
  double baseline = 0, xHeight = 0;
  double evenPitch = 0;
  // Where its characters begin and end, as read (inside a tag's outline,
  // say); both zero when unknown.
  double textLeft = 0, textRight = 0;
  // Whether its word spaces show a proportional font: it fills no cells.
  bool proportional = false;
  // The height of its text's own ink where that is much less than its
  // box's (the initials inside an avatar whose ring ran into them); zero
  // otherwise.
  int textInkHeight = 0;
};

// `lines` with the items of one row of monospaced text joined into one
// line: the columns a terminal aligns with runs of spaces ("Passed 0.01
// sec" after a test's name, the columns of a process list) are one line of
// text, where the same gap between the items of a table or a menu in a
// proportional font separates them. A row is held together from an item
// that shows its pitch and holds letters (or from short items that show one
// pitch together, three or more side by side); the items beside it join when
// their characters fit that pitch (a single character, when it fits in one
// cell; by its width alone, only beside a line whose word spaces are whole
// cells), they sit on its baseline, and stand at most a few characters
// apart. Items of figures alone join only on the way to one with letters or
// beyond one: a line number beside code stays apart; punctuation in a cell
// of its own (the brace before a comment) joins. No item joins across a
// gap that a row right above or below shows as a column of a table, its
// items there further apart (the headers over a table's cells). The order
// of the lines is kept; a joined line takes the place of the item it was
// held from.
std::vector<ReadLine> joinMonospacedItems(std::vector<ReadLine> lines);

}  // namespace kavrel::ocr
