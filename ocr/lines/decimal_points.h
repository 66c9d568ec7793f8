// The decimal point of a number in small text ("4.7 ★" read "47 ★"): a dot
// on the baseline between two figures, which the engine passed over.
#pragma once

#include <vector>

#include "column_runs.h"
#include "line_words.h"

namespace kavrel::ocr {

// `words` with a full stop put back between two figures of a word where a
// run of inked columns of the line (`runs`) lies between them that no
// character read covers and that is a dot: a fifth of the figures' height
// or so, about as wide as high, filled, and on their baseline.
void restoreDecimalPoints(std::vector<ReadWord>& words, const std::vector<ColumnRun>& runs);

}  // namespace kavrel::ocr
