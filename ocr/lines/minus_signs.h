// The minus sign before a number ("−20%" on a coloured badge, "-2" in a
// table), which a JPEG's blur leaves as a soft bar: the engine passes over
// it or reads it as a tilde.
#pragma once

#include <vector>

#include "column_runs.h"
#include "line_words.h"

namespace kavrel::ocr {

// `words` with a hyphen put back before a word that begins with a figure
// (or a currency sign) where a run of inked columns of the line (`runs`)
// stands right before it that no character read covers and that is a flat
// bar at the height of the figures' middle, nothing read just before it;
// and with a tilde, a quote, an underscore or an equals sign read over such
// a bar before a figure taken for a hyphen. The line's rules then tell a minus sign from a hyphen by its
// width.
void restoreMinusSigns(std::vector<ReadWord>& words, const std::vector<ColumnRun>& runs);

}  // namespace kavrel::ocr
