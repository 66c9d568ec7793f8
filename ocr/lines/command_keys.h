// The command key's sign ("⌘"), which menus and shortcut lists set before a
// letter ("⌘T", "⇧⌘N") and which the engine reads as figures ("36 T"), and
// the shift key's before it.
#pragma once

#include <vector>

#include "column_runs.h"
#include "ink.h"

namespace kavrel::ocr {

// Where one such sign's ink lies, and whether it is the shift key's ("⇧")
// before the command key's.
struct CommandKey {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool shift = false;
};

// The signs among `runs`, the runs of inked columns of `ink`, left to
// right: a mark about as wide as high whose ink closes five holes or more,
// a loop at each corner and a square in the middle. No letter, figure or
// sign of Latin text closes more than two. Right before one, an outlined
// arrow pointing up is the shift key's sign.
std::vector<CommandKey> findCommandKeys(const std::vector<ColumnRun>& runs, const IsInk& ink);

}  // namespace kavrel::ocr
