// Accented letters, which the English model reads without their accents
// ("Apres" for "Après"): telling a letter with a mark above it from the
// ink, and taking the accents from a reading of the line by the model of
// the Latin script where it agrees on every letter but its accented ones.
#pragma once

#include <string>

#include "ink.h"

namespace kavrel::ocr {

// Whether the ink within the columns `left` to `right` and the rows `top`
// to `bottom` (the last of each excluded) is a letter with a mark set above
// it (an accent, a diaeresis, a tilde, a ring): a blank row parts it into a
// body that reaches up to the line's x-height (whose top is the row
// `xHeightTop`, `xHeight` high) and, above that, a mark no higher than half
// the body, within the body's columns and narrower, whose middle lies over
// the middle half of them, with a small share of the body's ink. (The dot of
// a neighbouring "i" that a loose box takes in lies at its side; the parts
// of the letters beside a bold one are as wide as it.)
bool markAbove(int left, int top, int right, int bottom, const IsInk& ink, double xHeightTop, double xHeight);

// Whether the engine may have read as `symbol` a letter that carries an
// accent in the languages of the Latin script.
bool mayCarryAccent(const std::string& symbol);

// The Latin model's reading `latin` when it differs from `english` only in
// its accented letters and beside them ("Configuración" for
// "Configuraci6n", "für" for "fiir"), else `english`: the Latin model reads
// English text less well than the English one, but not its accents.
std::string withAccents(const std::string& english, const std::string& latin);

}  // namespace kavrel::ocr
