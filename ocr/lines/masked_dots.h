// The dots that stand for the characters of a password in a field
// ("••••••••••"), which the engine reads as nothing or as stray letters.
#pragma once

#include <functional>
#include <vector>

#include "column_runs.h"
#include "ink.h"

namespace kavrel::ocr {

// One dot: the columns and rows its ink spans.
struct MaskedDot {
  int left = 0, top = 0, right = 0, bottom = 0;
};

// Where a line's baseline lies at a column; none when it is unknown.
using BaselineAt = std::function<double(double x)>;

// The dots in a line's image `width` by `height` pixels whose text is
// `textHeight` high, left to right: runs of four or more round, filled
// marks of one size side by side at an even step, each at least a third as
// high as the text. A dot leader's full stops are smaller. Round letters of
// a heavy face look the same, so the dots are taken when they are all the
// line holds, or where the line's baseline is known, when each of them
// stands clear above it, as a bullet does and a letter never: the hidden
// digits of a card beside its last four ("Visa •••• 4242").
std::vector<MaskedDot> findMaskedDots(int width, int height, int textHeight, const IsInk& ink,
                                      const BaselineAt& baselineAt = {});
// The same, among the runs of inked columns of `ink` already found.
std::vector<MaskedDot> findMaskedDots(const std::vector<ColumnRun>& blobs, int textHeight, const IsInk& ink,
                                      const BaselineAt& baselineAt = {});

}  // namespace kavrel::ocr
