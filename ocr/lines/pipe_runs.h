// A bar of pipes ("Mem[|||||||||" of a terminal's meter), whose strokes the
// engine passes over or reads as capital I's and T's.
#pragma once

#include <vector>

#include "column_runs.h"
#include "line_words.h"

namespace kavrel::ocr {

// `words` with a pipe for each stroke of every run of three or more thin
// upright marks (`runs`, the line's runs of inked columns) that stand side
// by side at an even step no wider than they are high, their tops and feet
// level, their feet below the line's baseline (`ink`), as a pipe's are and
// the stems of "Ill" are not (or five strokes and more, which no word has).
// What the engine read over the strokes is
// left out; the pipes join the word that ends right before them, or make
// one of their own.
void restorePipes(std::vector<ReadWord>& words, const std::vector<ColumnRun>& runs, const LineInk& ink);

}  // namespace kavrel::ocr
